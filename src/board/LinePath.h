#pragma once
// Road lines and the vehicles that drive them. A PathCreator holds the
// authored curve; the LinePath on the same object turns it into points 0.1
// apart when created. Points are in the line object's own frame, so a line
// moves and turns with its tile, and a vehicle (a child of the line) drives
// in that frame too.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/Path.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sight.h"

namespace engine {
class Engine;
class Scene;
}

namespace game::board {

class PathCreator : public engine::Component {
public:
    Path path;
    // Replaces the path with a new one centred on the object's position.
    void CreatePath();
};

class LinePath : public engine::Component {
public:
    static constexpr float kSpacing = 0.1f;

    std::vector<engine::Ref<LinePath>> InPaths;  // neighbouring lines, kept for authoring
    std::vector<engine::Ref<LinePath>> OutPath;

    // The points, and the rotation that looks along the way into each point
    // (from the one before it; into the first, from the last), made once per
    // curve so that driving it takes no trigonometry.
    struct Course {
        std::vector<engine::Vec3> points;
        std::vector<engine::Quat> headings;
        engine::Vec3 centre{0};  // a sphere round the points
        float radius = 0;
    };

    void Awake() override;
    const std::vector<engine::Vec3>& Points() const;
    const std::vector<engine::Quat>& Headings() const;
    // The centre and radius of a sphere round the points, in the line's frame.
    engine::Vec3 Centre() const { return _course ? _course->centre : engine::Vec3(0); }
    float Radius() const { return _course ? _course->radius : 0.0f; }
    bool IsClosed() const { return _isClosed; }

    // That sphere in the world, and the line's scale there: read from the
    // line's world pose when it changed since the last read, else kept.
    struct Sphere {
        engine::Vec3 centre{0};
        float radius = 0;
        float scale = 1;
    };
    const Sphere& WorldBound() const;
    // Once its world bound was read, a move tells the scene's traffic.
    void OnWorldPoseChanged() override;

private:
    // Lines of the same curve (every road piece of one pattern code) share
    // one course.
    std::shared_ptr<const Course> _course;
    bool _isClosed = false;
    mutable bool _worldBoundRead = false;
    mutable std::uint32_t _worldBoundPose = 0;  // the transform's WorldPoseChanges when read
    mutable Sphere _worldBound;
};

class Traffic;

// Drives from point to point of its line at 0.5 units a second, turning
// smoothly towards the way into the next point, and starts again from the
// first point after the last. The scene's Traffic drives it: as ambient
// motion goes (every frame while the player plays, less often when they
// leave it, not at all after a quiet spell) and only while a camera shows it
// large enough to see it move; out of sight it waits where it is. Nothing
// saved depends on where it is.
class Vehicle : public engine::Component {
public:
    static constexpr float kSpeed = 0.5f;     // units of its line a second
    static constexpr float kTurnRate = 4.0f;  // fraction of the remaining turn per second
    static constexpr float kReach = 0.3f;     // how far a car reaches beyond its line's points
    // Turned this close to the way into its target (the cosine of half the
    // angle left: some 0.05 degrees) it turns no further, as no pixel would show it.
    static constexpr float kAligned = 0.9999999f;

    engine::Ref<LinePath> path;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    int PointIndex() const { return _pointIndex; }

    // One step of `dt` seconds along the line.
    void Drive(float dt);
    // What a view must hold to show the car anywhere on its line: the line's
    // bound in the world grown by the car's reach (and the line's scale);
    // nothing without a line.
    std::optional<LinePath::Sphere> SightBound() const;
    // Whether a camera shows its line large enough to see it move.
    bool InSight(engine::Engine& engine) const;

private:
    friend class Traffic;
    engine::Ref<LinePath> _currentLinePath;
    engine::Ref<Traffic> _traffic;
    std::uint32_t _trafficPlace = 0;
    int _pointIndex = 0;
};

// The cars of a scene, driven together. A frame where ambient motion does not
// step costs nothing per car; one where it does steps the cars in sight whose
// move would show: a car steps when it has a pixel or so to go, so one seen
// small steps less often by longer steps and one close up every frame. Where
// each car's line lies in the world is kept (its bound), read again when the
// line's world pose has changed: a line that moves says so, and every car's
// line is asked within kStillSightSteps steps of the last such move (a car
// given another line is seen to have it then, or when a car comes). The
// kept bounds are held against the views within kSightSteps steps of each
// change of the views, and nothing is asked of a car while neither changes.
// With no view showing anything large enough to see a car move, all wait.
// Made by the scene's first car.
class Traffic : public engine::Component {
public:
    // Drawn smaller than this (a car some five pixels long) it is not seen to move.
    static constexpr float kSeenPixelsPerUnit = 20.0f;
    // A car in sight steps when its move would show this many pixels.
    static constexpr float kStepPixels = 1.0f;
    static constexpr size_t kSightSteps = 8;
    static constexpr size_t kStillSightSteps = 64;

    static Traffic& Of(engine::Scene& scene);
    void Add(Vehicle& vehicle);
    void Remove(Vehicle& vehicle);
    size_t Count() const { return _cars.size(); }
    // The cars it drives at its steps: those in sight at their last look, and
    // those not looked at yet.
    size_t InSightCount() const;
    void Update() override;
    // A line whose bound was read has moved.
    void LineMoved() { _poseLooks = kStillSightSteps; }

private:
    struct Car {
        Vehicle* vehicle = nullptr;
        const LinePath* line = nullptr;  // whose bound is kept; none: not read yet
        std::uint32_t linePose = 0;       // the line's WorldPoseChanges when read
        std::uint32_t views = 0;          // _viewChanges when held against the views
        LinePath::Sphere bound;           // the car's SightBound as read
    };
    // Reads the views shown large enough to see a car move; true when they
    // differ from the last step's.
    bool ReadSeenViews(engine::Engine& engine);
    // Reads a car's bound again if its line or the line's world pose changed
    // since; true when it did.
    bool ReadBound(Car& car);
    void HoldAgainstViews(size_t place);
    bool InSightAt(size_t place) const { return (_inSight[place / 64] >> (place % 64)) & 1u; }
    void SetInSight(size_t place, bool seen);

    std::vector<Car> _cars;
    // By place, kept apart so that a step passes over the cars in sight
    // reading only these: the time between a car's steps while in sight, and
    // its time since its last step.
    std::vector<float> _stepSeconds, _owed;
    // A bit a car, by its place: in sight, or not looked at yet (a car that
    // comes in drives at once). Kept apart so that the steps pass over the
    // cars out of sight a word of 64 at a time.
    std::vector<std::uint64_t> _inSight;
    size_t _poseCursor = 0, _viewCursor = 0;
    std::vector<engine::Sight::View> _seenViews;  // those at kSeenPixelsPerUnit or more
    std::uint32_t _sightChanges = 0;              // the Sight's Changes when _seenViews were read
    std::uint32_t _viewChanges = 1;               // steps whose _seenViews differed from the step before's
    size_t _fastLooks = 0;                        // steps left of holding cars against the views
    size_t _poseLooks = 0;                        // steps left of asking the cars' lines where they are
};
}  // namespace game::board
