#pragma once
// Which collision handlers serve which component class. Built once, on first
// use, from ImplementationList<IBrenvoCollision>: one instance per handler
// class, grouped by the class each declares as its self type, in list order.
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "framework/IBrenvoCollision.h"
#include "framework/Singleton.h"

namespace brenvo_core {

template <> const std::vector<ImplementationList<IBrenvoCollision>::Factory>& ImplementationList<IBrenvoCollision>::Types();

class CollisionFactory {
public:
    using Handlers = std::vector<std::shared_ptr<IBrenvoCollision>>;
    explicit CollisionFactory(const std::vector<ImplementationList<IBrenvoCollision>::Factory>& types);

    // The handlers of a component class; empty for a class without any.
    static const Handlers& Get(std::type_index componentClass);
    const Handlers& HandlersOf(std::type_index componentClass) const;

private:
    std::map<std::type_index, Handlers> _handlers;
};

}  // namespace brenvo_core
