#pragma once
// A handler of the contacts of one component class (its self type). Handler
// classes derive from BrenvoCollision<Self> and are listed in
// ImplementationList<IBrenvoCollision> (next to their definitions);
// CollisionFactory hands them to the BrenvoBaseBehavior of that class.
#include <typeindex>

#include "engine/Physics.h"

namespace brenvo_core {

class BrenvoBaseBehavior;

class IBrenvoCollision {
public:
    virtual ~IBrenvoCollision() = default;
    // The component class whose contacts this handler takes.
    virtual std::type_index SelfType() const = 0;
    virtual void OnBrenvoTriggerEnter(BrenvoBaseBehavior& /*self*/, engine::Collider& /*other*/) {}
    virtual void OnBrenvoTriggerExit(BrenvoBaseBehavior& /*self*/, engine::Collider& /*other*/) {}
    virtual void OnBrenvoCollisionEnter(BrenvoBaseBehavior& /*self*/, engine::Collider& /*other*/) {}
    virtual void OnBrenvoCollisionExit(BrenvoBaseBehavior& /*self*/, engine::Collider& /*other*/) {}
};

// Declares Self as the handled class; Of(self) gives it back typed.
template <typename Self> class BrenvoCollision : public IBrenvoCollision {
public:
    std::type_index SelfType() const override { return typeid(Self); }

protected:
    static Self& Of(BrenvoBaseBehavior& self) { return static_cast<Self&>(self); }
};

}  // namespace brenvo_core
