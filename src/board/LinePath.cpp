#include "board/LinePath.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game::board {
namespace {

// The engine's vector equality: closer than 1e-5.
bool SamePoint(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

engine::Vec3 MoveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxStep) {
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

}  // namespace

void PathCreator::CreatePath() { path = Path::Centred(transform().LocalPosition()); }

void LinePath::Awake() {
    if (const PathCreator* creator = GetComponent<PathCreator>()) _path = creator->path;
    _isClosed = _path._isClosed;
    _points = _path.CalculateEvenlySpacedPoints(kSpacing, 1);
}

void Vehicle::Awake() { _currentLinePath = path; }

void Vehicle::Update() { Drive(engine::Engine::Current().Time().DeltaTime()); }

void Vehicle::Drive(float dt) {
    const LinePath* line = path.Get();
    if (!line || line->Points().empty()) return;  // no line to follow: it stands still
    const std::vector<engine::Vec3>& points = line->Points();
    if (_pointIndex >= static_cast<int>(points.size())) _pointIndex = 0;
    engine::Transform& t = transform();
    const engine::Vec3 target = points[static_cast<size_t>(_pointIndex)];
    const engine::Vec3 position = t.LocalPosition();
    const engine::Vec3 heading = target - position;
    if (glm::dot(heading, heading) > 1e-12f) {
        const engine::Quat look = glm::quatLookAtLH(glm::normalize(heading), engine::kUp);
        t.SetLocalRotation(glm::slerp(t.LocalRotation(), look, engine::Clamp01(dt * kTurnRate)));
    }
    const engine::Vec3 moved = MoveTowards(position, target, dt * kSpeed);
    t.SetLocalPosition(moved);
    if (SamePoint(moved, target)) {
        if (++_pointIndex >= static_cast<int>(points.size())) {
            t.SetLocalPosition(points[0]);
            _pointIndex = 0;
        }
    }
}

}  // namespace game::board
