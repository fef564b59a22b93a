/*
 * Walks a character across the ground in a straight line. WalkTo stores a target, Update steps
 * towards it each frame, and the collision handler ends the walk through Stop and nudges the
 * character off what it touched.
 */
#include "content/ShowcaseWalker.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/CollisionFactory.h"

namespace brenvo_core {
// The program's collision handlers.
template <> const std::vector<ImplementationList<IBrenvoCollision>::Factory>& ImplementationList<IBrenvoCollision>::Types() {
    static const std::vector<Factory> types = {
        []() -> std::shared_ptr<IBrenvoCollision> { return std::make_shared<game::ShowcaseWalkerCollision>(); },
    };
    return types;
}
}  // namespace brenvo_core

namespace game {

void ShowcaseWalker::WalkTo(const engine::Vec3& point) {
    // Keeps the current height, so a point picked at another height does not lift or sink the
    // walker.
    _destination = {point.x, transform().Position().y, point.z};
    _walking = true;
}

void ShowcaseWalker::Update() {
    if (!_walking) return;
    engine::Transform& t = transform();
    const engine::Vec3 here = t.Position();
    engine::Vec3 to = _destination - here;
    to.y = 0;
    const float distance = glm::length(to);
    const float step = speed * engine::Engine::Current().Time().DeltaTime();
    // At speed 3 and a 0.1 s frame the step is 0.3, so a target 0.2 away is landed on, not
    // overshot.
    if (distance <= step) {
        t.SetPosition(_destination);
        _walking = false;
        return;
    }
    const engine::Vec3 dir = to / distance;
    t.SetPosition(here + dir * step);
    t.SetRotation(glm::angleAxis(std::atan2(dir.x, dir.z), engine::kUp));
}

void ShowcaseWalkerCollision::OnBrenvoCollisionEnter(brenvo_core::BrenvoBaseBehavior& self, engine::Collider& other) {
    ShowcaseWalker& walker = Of(self);
    walker.Stop();
    engine::Vec3 away = walker.transform().Position() - other.transform().Position();
    away.y = 0;
    // With both centres on one vertical line there is no direction to normalize.
    if (glm::length(away) > 1e-4f) walker.transform().SetPosition(walker.transform().Position() + 0.1f * glm::normalize(away));
}

}  // namespace game
