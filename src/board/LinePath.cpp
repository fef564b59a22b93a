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
    return glm::dot(d, d) < 1e-10f;
}

engine::Vec3 MoveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxStep) {
    const engine::Vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length == 0.0f) return to;
    return from + d / length * maxStep;
}

// The course of a curve: its evenly spaced points with their headings and bound.
std::shared_ptr<const LinePath::Course> MakeCourse(const Path& path) {
    auto course = std::make_shared<LinePath::Course>();
    course->points = path.CalculateEvenlySpacedPoints(LinePath::kSpacing, 1);
    const std::vector<engine::Vec3>& points = course->points;
    const size_t n = points.size();
    course->headings.assign(n, engine::Quat(1, 0, 0, 0));
    engine::Quat last(1, 0, 0, 0);
    for (size_t k = 0; k < n + 1 && n > 1; ++k) {  // once round, then the first again from the last
        const size_t i = k % n;
        const engine::Vec3 way = points[i] - points[(i + n - 1) % n];
        if (glm::dot(way, way) > 1e-12f) last = glm::quatLookAtLH(glm::normalize(way), engine::kUp);
        course->headings[i] = last;  // a point on top of the one before keeps the way in to that one
    }
    engine::Vec3 low(0), high(0);
    if (n) low = high = points[0];
    for (const engine::Vec3& p : points) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    course->centre = (low + high) * 0.5f;
    course->radius = glm::length(high - low) * 0.5f;
    return course;
}

// The course of each curve in use, made once for all the lines that follow
// it; a curve no line follows any more is forgotten when another curve of its
// hash comes.
std::shared_ptr<const LinePath::Course> SharedCourse(const Path& path) {
    struct Entry {
        std::vector<engine::Vec3> curve;
        bool closed;
        std::weak_ptr<const LinePath::Course> course;
    };
    static std::mutex mutex;
    static std::unordered_map<size_t, std::vector<Entry>> byHash;
    size_t hash = path._isClosed ? 1 : 0;
    for (const engine::Vec3& p : path.points) {
        std::uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        for (std::uint32_t b : bits) hash = hash * 1000003u ^ b;
    }
    const std::lock_guard<std::mutex> lock(mutex);
    std::vector<Entry>& bucket = byHash[hash];
    for (auto it = bucket.begin(); it != bucket.end();) {
        if (auto live = it->course.lock()) {
            if (it->closed == path._isClosed && it->curve == path.points) return live;
            ++it;
        } else {
            it = bucket.erase(it);
        }
    }
    auto made = MakeCourse(path);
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
    _course = SharedCourse(path);
}

const std::vector<engine::Vec3>& LinePath::Points() const {
    static const std::vector<engine::Vec3> kNone;
    return _course ? _course->points : kNone;
}

const std::vector<engine::Quat>& LinePath::Headings() const {
    static const std::vector<engine::Quat> kNone;
    return _course ? _course->headings : kNone;
}

void Vehicle::Awake() { _currentLinePath = path; }

void Vehicle::OnEnable() { Traffic::Of(scene()).Add(*this); }

void Vehicle::OnDisable() {
    if (Traffic* traffic = _traffic.Get()) traffic->Remove(*this);
}

bool Vehicle::InSight(engine::Engine& engine) const {
    const LinePath* line = path.Get();
    if (!line) return false;
    const engine::Mat4 world = line->transform().LocalToWorld();
    const float scale = glm::length(engine::Vec3(world[0]));
    // The whole line, and the car's length beyond it.
    return engine.Sight().Sees(engine::Vec3(world * engine::Vec4(line->Centre(), 1)), (line->Radius() + 0.3f) * scale,
                               Traffic::kSeenPixelsPerUnit);
}

Traffic& Traffic::Of(engine::Scene& scene) {
    if (Traffic* traffic = scene.FindObjectOfType<Traffic>()) return *traffic;
    return scene.CreateObject("Traffic").AddComponent<Traffic>();
}

void Traffic::Add(Vehicle& vehicle) {
    vehicle._traffic = this;
    vehicle._trafficPlace = static_cast<std::uint32_t>(_cars.size());
    // In sight until asked: a car that comes in drives at once.
    _cars.push_back({&vehicle, true});
}

void Traffic::Remove(Vehicle& vehicle) {
    const std::uint32_t place = vehicle._trafficPlace;
    vehicle._traffic = nullptr;
    if (place >= _cars.size() || _cars[place].vehicle != &vehicle) return;
    _cars[place] = _cars.back();
    _cars[place].vehicle->_trafficPlace = place;
    _cars.pop_back();
}

void Traffic::Update() {
    engine::Engine& engine = engine::Engine::Current();
    const float step = engine.Ambient().Step();
    if (step <= 0 || _cars.empty()) return;
    // A share of the cars asked whether they are in sight, all of them within kSightSteps steps.
    const size_t asked = (_cars.size() + kSightSteps - 1) / kSightSteps;
    for (size_t n = 0; n < asked; ++n) {
        if (_sightCursor >= _cars.size()) _sightCursor = 0;
        Car& car = _cars[_sightCursor++];
        car.inSight = car.vehicle->InSight(engine);
    }
    for (const Car& car : _cars)
        if (car.inSight) car.vehicle->Drive(step);
}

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
        // A share of the remaining turn towards the way into the target; the
        // steps are small, so a normalised blend is as good as an arc.
        const engine::Quat from = t.LocalRotation();
        engine::Quat to = line->Headings()[static_cast<size_t>(_pointIndex)];
        if (glm::dot(from, to) < 0) to = -to;
        const float f = engine::Clamp01(dt * kTurnRate);
        t.SetLocalRotation(glm::normalize(from + (to - from) * f));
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
