/*
 * Samples curves into evenly spaced points and drives vehicles along them. LinePath::Awake takes
 * the curve from the PathCreator on its own object and gets a point list shared with other lines
 * of the same curve; Vehicle::Drive then heads for one point after another, turning as it goes,
 * and starts over after the last.
 */
#include "board/LinePath.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game::board {
namespace {

// The engine's vector equality: closer than 1e-5.
bool SamePoint(const engine::Vec3& a, const engine::Vec3& b) {
    const engine::Vec3 d = a - b;
    // Compares squares, 1e-10 being 1e-5 squared, which saves the root.
    return glm::dot(d, d) < 1e-10f;
}

engine::Vec3 MoveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxStep) {
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

// The evenly spaced points of each curve in use, made once for all the lines
// that follow it; a curve no line follows any more is forgotten when another
// curve of its hash comes.
std::shared_ptr<const std::vector<engine::Vec3>> SharedPoints(const Path& path) {
    // The weak pointer lets the points die with the last line that uses them. The full curve is
    // kept because different curves can share a hash.
    struct Entry {
        std::vector<engine::Vec3> curve;
        bool closed;
        std::weak_ptr<const std::vector<engine::Vec3>> points;
    };
    static std::mutex mutex;
    static std::unordered_map<size_t, std::vector<Entry>> byHash;
    size_t hash = path._isClosed ? 1 : 0;
    for (const engine::Vec3& p : path.points) {
        std::uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        for (std::uint32_t b : bits) hash = hash * 1000003u ^ b;
    }
    // Held until the new entry is stored, so two threads asking for the same curve can't both
    // compute its points.
    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<Entry>& bucket = byHash[hash];
    for (auto it = bucket.begin(); it != bucket.end();) {
        // Locking also keeps the points alive until they are returned.
        if (auto live = it->points.lock()) {
            if (it->closed == path._isClosed && it->curve == path.points) return live;
            ++it;
        } else {
            it = bucket.erase(it);
        }
    }
    auto made = std::make_shared<const std::vector<engine::Vec3>>(
        path.CalculateEvenlySpacedPoints(LinePath::kSpacing, 1));
    bucket.push_back({path.points, path._isClosed, made});
    return made;
}

}  // namespace

void PathCreator::CreatePath() { path = Path::Centred(transform().LocalPosition()); }

void LinePath::Awake() {
    static const Path kNoCurve;
    const PathCreator* creator = GetComponent<PathCreator>();
    const Path& path = creator ? creator->path : kNoCurve;
    _isClosed = path._isClosed;
    _points = SharedPoints(path);
}

const std::vector<engine::Vec3>& LinePath::Points() const {
    static const std::vector<engine::Vec3> kNone;
    // Before Awake there are no points, and the empty list makes a vehicle on this line stand
    // still.
    return _points ? *_points : kNone;
}

void Vehicle::Awake() { _currentLinePath = path; }

void Vehicle::Update() { Drive(engine::Engine::Current().Time().DeltaTime()); }

void Vehicle::Drive(float dt) {
    const LinePath* line = path.Get();
    if (!line || line->Points().empty()) return;  // no line to follow: it stands still
    const std::vector<engine::Vec3>& points = line->Points();
    // An index left over from a longer list would read past the end, so it starts again at the
    // first point.
    if (_pointIndex >= static_cast<int>(points.size())) _pointIndex = 0;
    engine::Transform& t = transform();
    const engine::Vec3 target = points[static_cast<size_t>(_pointIndex)];
    const engine::Vec3 position = t.LocalPosition();
    const engine::Vec3 heading = target - position;
    // A heading of almost no length has no direction to normalize; the rotation then stays as it
    // is.
    if (glm::dot(heading, heading) > 1e-12f) {
        const engine::Quat look = glm::quatLookAtLH(glm::normalize(heading), engine::kUp);
        // The clamp keeps a long frame from turning past the target direction.
        t.SetLocalRotation(glm::slerp(t.LocalRotation(), look, engine::Clamp01(dt * kTurnRate)));
    }
    // The step ends at the target even when more distance is left, so one call passes at most one
    // point.
    const engine::Vec3 moved = MoveTowards(position, target, dt * kSpeed);
    t.SetLocalPosition(moved);
    if (SamePoint(moved, target)) {
        if (++_pointIndex >= static_cast<int>(points.size())) {
            // The vehicle jumps to the first point instead of driving there, on closed lines too.
            // The next call finds it already at point 0, doesn't move it, and only raises the
            // index to 1.
            t.SetLocalPosition(points[0]);
            _pointIndex = 0;
        }
    }
}

}  // namespace game::board
