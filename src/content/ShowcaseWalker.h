#pragma once
// The showcase's small character: it walks on the ground to where it is sent,
// stops when it bumps into something solid, and pays into zones it stands in.
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "framework/BrenvoBaseBehavior.h"
#include "framework/IBrenvoCollision.h"
#include "popups/ZoneTarget.h"

namespace game {

class ShowcaseWalker : public brenvo_core::BrenvoBaseBehavior, public brenvo_core::IZoneTarget {
public:
    float speed = 3.0f;  // units per second

    std::uint64_t InstanceID() const override { return gameObject().InstanceId(); }
    bool IsStationary() const override { return !_walking; }
    int GetSpendableAmount() const override { return 1; }
    void RequestSpendable() override {}
    void OnEnable() override { brenvo_core::ZoneTargetHelper::AddZoneTarget(*this); }
    void OnDisable() override { brenvo_core::ZoneTargetHelper::RemoveZoneTarget(*this); }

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
