#pragma once
// A binder connects the events of one manager to operations of the others.
// The game manager runs every binder once, in the order of their list.
#include "engine/Object.h"
#include "framework/Singleton.h"

namespace brenvo_core {

class IGameManagerEventBinder {
public:
    virtual ~IGameManagerEventBinder() = default;
    // state is the game manager; a binder given anything else does nothing.
    virtual void Bind(engine::Object* state) = 0;
};

template <> const std::vector<ImplementationList<IGameManagerEventBinder>::Factory>&
ImplementationList<IGameManagerEventBinder>::Types();

}  // namespace brenvo_core
