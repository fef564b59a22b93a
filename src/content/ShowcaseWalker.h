#pragma once
// The showcase's small character: it walks on the ground to where it is sent
// and stops when it bumps into something solid.
#include "engine/MathUtil.h"
#include "framework/BrenvoBaseBehavior.h"
#include "framework/IBrenvoCollision.h"

namespace game {

class ShowcaseWalker : public brenvo_core::BrenvoBaseBehavior {
public:
    float speed = 3.0f;  // units per second

    void WalkTo(const engine::Vec3& point);
    void Stop() { _walking = false; }
    bool IsWalking() const { return _walking; }
    const engine::Vec3& Destination() const { return _destination; }

    void Update() override;

private:
    engine::Vec3 _destination{0, 0, 0};
    bool _walking = false;
};

// Stops the walker on the first touch of a solid collider; a bump back off
// the obstacle keeps it from sticking inside.
class ShowcaseWalkerCollision : public brenvo_core::BrenvoCollision<ShowcaseWalker> {
public:
    void OnBrenvoCollisionEnter(brenvo_core::BrenvoBaseBehavior& self, engine::Collider& other) override;
};

}  // namespace game
