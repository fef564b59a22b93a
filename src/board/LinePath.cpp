#include "board/LinePath.h"

#include <bit>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game::board {
namespace {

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
    _worldBoundRead = false;
    transform().ReportsToComponents();
}

void LinePath::OnWorldPoseChanged() {
    if (!_worldBoundRead || IsDestroyPending()) return;  // nobody keeps where it lies
    if (Traffic* traffic = scene().FindObjectOfType<Traffic>()) traffic->LineMoved();
}

const LinePath::Sphere& LinePath::WorldBound() const {
    const engine::Transform& t = transform();
    if (_worldBoundRead && _worldBoundPose == t.WorldPoseChanges()) return _worldBound;
    const engine::Mat4 world = t.LocalToWorld();  // makes the count current: a later move raises it
    _worldBoundPose = t.WorldPoseChanges();
    _worldBoundRead = true;
    const float scale = glm::length(engine::Vec3(world[0]));
    _worldBound = {engine::Vec3(world * engine::Vec4(Centre(), 1)), Radius() * scale, scale};
    return _worldBound;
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

std::optional<LinePath::Sphere> Vehicle::SightBound() const {
    const LinePath* line = path.Get();
    if (!line) return std::nullopt;
    LinePath::Sphere bound = line->WorldBound();
    bound.radius += kReach * bound.scale;
    return bound;
}

bool Vehicle::InSight(engine::Engine& engine) const {
    const std::optional<LinePath::Sphere> bound = SightBound();
    return bound && engine.Sight().PixelsPerUnitSeen(bound->centre, bound->radius) * bound->scale >=
                        Traffic::kSeenPixelsPerUnit;
}

Traffic& Traffic::Of(engine::Scene& scene) {
    if (Traffic* traffic = scene.FindObjectOfType<Traffic>()) return *traffic;
    return scene.CreateObject("Traffic").AddComponent<Traffic>();
}

void Traffic::SetInSight(size_t place, bool seen) {
    const std::uint64_t bit = std::uint64_t{1} << (place % 64);
    if (seen)
        _inSight[place / 64] |= bit;
    else
        _inSight[place / 64] &= ~bit;
}

void Traffic::Add(Vehicle& vehicle) {
    vehicle._traffic = this;
    const size_t place = _cars.size();
    vehicle._trafficPlace = static_cast<std::uint32_t>(place);
    Car car;
    car.vehicle = &vehicle;
    _cars.push_back(car);
    _stepSeconds.push_back(0);
    _owed.push_back(0);
    if (place / 64 >= _inSight.size()) _inSight.push_back(0);
    SetInSight(place, true);
    _fastLooks = kSightSteps;  // so that it is looked at soon
}

void Traffic::Remove(Vehicle& vehicle) {
    const std::uint32_t place = vehicle._trafficPlace;
    vehicle._traffic = nullptr;
    if (place >= _cars.size() || _cars[place].vehicle != &vehicle) return;
    const size_t last = _cars.size() - 1;
    _cars[place] = _cars[last];
    _stepSeconds[place] = _stepSeconds[last];
    _owed[place] = _owed[last];
    _cars[place].vehicle->_trafficPlace = place;
    SetInSight(place, InSightAt(last));
    SetInSight(last, false);
    _cars.pop_back();
    _stepSeconds.pop_back();
    _owed.pop_back();
    if (_inSight.size() > (_cars.size() + 63) / 64) _inSight.pop_back();
}

size_t Traffic::InSightCount() const {
    size_t count = 0;
    for (std::uint64_t word : _inSight) count += static_cast<size_t>(std::popcount(word));
    return count;
}

bool Traffic::ReadSeenViews(engine::Engine& engine) {
    const std::uint32_t changes = engine.Sight().Changes();
    if (changes == _sightChanges) return false;  // the same views as the last step's
    _sightChanges = changes;
    const std::vector<engine::Sight::View>& views = engine.Sight().Views();
    size_t seen = 0;
    bool same = true;
    for (const engine::Sight::View& view : views) {
        if (view.pixelsPerUnit < kSeenPixelsPerUnit) continue;
        same = same && seen < _seenViews.size() && _seenViews[seen].viewProjection == view.viewProjection &&
               _seenViews[seen].pixelsPerUnit == view.pixelsPerUnit;
        ++seen;
    }
    if (same && seen == _seenViews.size()) return false;
    _seenViews.clear();
    for (const engine::Sight::View& view : views)
        if (view.pixelsPerUnit >= kSeenPixelsPerUnit) _seenViews.push_back(view);
    return true;
}

bool Traffic::ReadBound(Car& car) {
    const LinePath* line = car.vehicle->path.Get();
    const std::uint32_t pose = line ? line->transform().WorldPoseChanges() : 0;
    if (line && line == car.line && pose == car.linePose) return false;
    car.line = line;
    car.linePose = pose;
    car.bound = car.vehicle->SightBound().value_or(LinePath::Sphere{{0, 0, 0}, -1, 0});  // no line: never seen
    return true;
}

void Traffic::HoldAgainstViews(size_t place) {
    Car& car = _cars[place];
    car.views = _viewChanges;
    float pixelsPerUnit = 0;  // of the line's units, in the view that shows it largest
    if (car.bound.radius >= 0)
        for (const engine::Sight::View& view : _seenViews)
            if (view.pixelsPerUnit * car.bound.scale > pixelsPerUnit && view.frustum.Sees(car.bound.centre, car.bound.radius))
                pixelsPerUnit = view.pixelsPerUnit * car.bound.scale;
    const bool seen = pixelsPerUnit >= kSeenPixelsPerUnit;
    SetInSight(place, seen);
    _stepSeconds[place] = seen ? kStepPixels / (Vehicle::kSpeed * pixelsPerUnit) : 0;
    if (!seen) _owed[place] = 0;  // it waits where it is, and does not make the time up later
}

void Traffic::Update() {
    engine::Engine& engine = engine::Engine::Current();
    const float step = engine.Ambient().Step();
    if (step <= 0 || _cars.empty()) return;
    if (ReadSeenViews(engine)) {
        ++_viewChanges;
        _fastLooks = kSightSteps;
    }
    if (_seenViews.empty()) {
        // Nothing shown large enough: every car waits, none is asked; once a
        // view shows enough, its change has them held against it.
        std::fill(_inSight.begin(), _inSight.end(), 0);
        return;
    }
    // After a line moved, a share of the cars a step.
    if (_poseLooks > 0) {
        --_poseLooks;
        for (size_t n = (_cars.size() + kStillSightSteps - 1) / kStillSightSteps; n > 0; --n) {
            if (_poseCursor >= _cars.size()) _poseCursor = 0;
            const size_t place = _poseCursor++;
            if (ReadBound(_cars[place])) HoldAgainstViews(place);
        }
    }
    // Changed views, a larger share a step, from the kept bounds.
    if (_fastLooks > 0) {
        --_fastLooks;
        for (size_t n = (_cars.size() + kSightSteps - 1) / kSightSteps; n > 0; --n) {
            if (_viewCursor >= _cars.size()) _viewCursor = 0;
            const size_t place = _viewCursor++;
            Car& car = _cars[place];
            if (!car.line) ReadBound(car);  // new
            if (car.views != _viewChanges) HoldAgainstViews(place);
        }
    }
    for (size_t word = 0; word < _inSight.size(); ++word)
        for (std::uint64_t bits = _inSight[word]; bits; bits &= bits - 1) {
            const size_t place = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            float& owed = _owed[place];
            owed += step;
            if (owed < _stepSeconds[place]) continue;
            _cars[place].vehicle->Drive(owed);
            owed = 0;
        }
}

void Vehicle::Drive(float dt) {
    const LinePath* line = path.Get();
    if (!line || line->Points().empty()) return;  // no line to follow: it stands still
    const std::vector<engine::Vec3>& points = line->Points();
    size_t index = static_cast<size_t>(_pointIndex) < points.size() ? static_cast<size_t>(_pointIndex) : 0;
    engine::Transform& t = transform();
    engine::Vec3 position = t.LocalPosition();
    const engine::Vec3 heading = points[index] - position;
    if (glm::dot(heading, heading) > 1e-12f) {
        // A share of the remaining turn towards the way into the target; the
        // steps are small, so a blend (normalised by the transform) is as
        // good as an arc.
        const engine::Quat from = t.LocalRotation();
        engine::Quat to = line->Headings()[index];
        float aligned = glm::dot(from, to);
        if (aligned < 0) {
            to = -to;
            aligned = -aligned;
        }
        if (aligned < kAligned) t.SetLocalRotation(from + (to - from) * engine::Clamp01(dt * kTurnRate));
    }
    // Along the points by dt * kSpeed, past as many as that reaches, so a
    // long step (a car seen small steps seldom) keeps the speed; after the
    // last point it is put back on the first, and goes on from there.
    float left = dt * kSpeed;
    for (;;) {
        const engine::Vec3 way = points[index] - position;
        const float length = glm::length(way);
        if (length > left) {
            position += way * (left / length);
            break;
        }
        position = points[index];
        left -= length;
        if (++index >= points.size()) {
            position = points[0];
            index = 0;
            break;
        }
        if (left <= 0) break;
    }
    t.SetLocalPosition(position);
    _pointIndex = static_cast<int>(index);
}

}  // namespace game::board
