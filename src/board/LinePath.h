#pragma once
// Road lines and the vehicles that drive them. A PathCreator holds the
// authored curve; the LinePath on the same object turns it into points 0.1
// apart when created. Points are in the line object's own frame, so a line
// moves and turns with its tile, and a vehicle (a child of the line) drives
// in that frame too.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/Path.h"
#include "engine/Component.h"
#include "engine/Object.h"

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

private:
    // Lines of the same curve (every road piece of one pattern code) share
    // one course.
    std::shared_ptr<const Course> _course;
    bool _isClosed = false;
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
    static constexpr float kSpeed = 0.5f;     // units per second
    static constexpr float kTurnRate = 4.0f;  // fraction of the remaining turn per second

    engine::Ref<LinePath> path;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    int PointIndex() const { return _pointIndex; }

    // One step of `dt` seconds along the line.
    void Drive(float dt);
    // Whether a camera shows its line large enough to see it move.
    bool InSight(engine::Engine& engine) const;

private:
    friend class Traffic;
    engine::Ref<LinePath> _currentLinePath;
    engine::Ref<Traffic> _traffic;
    std::uint32_t _trafficPlace = 0;
    int _pointIndex = 0;
};

// The cars of a scene, driven together: a frame where ambient motion does not
// step costs nothing per car, and one where it does looks at a share of the
// cars for sight and drives those in sight. Made by the scene's first car.
class Traffic : public engine::Component {
public:
    // Drawn smaller than this (a car some five pixels long) it is not seen to move.
    static constexpr float kSeenPixelsPerUnit = 20.0f;
    // Each car is asked whether it is in sight every this many steps.
    static constexpr size_t kSightSteps = 8;

    static Traffic& Of(engine::Scene& scene);
    void Add(Vehicle& vehicle);
    void Remove(Vehicle& vehicle);
    size_t Count() const { return _cars.size(); }
    void Update() override;

private:
    struct Car {
        Vehicle* vehicle;
        bool inSight;
    };
    std::vector<Car> _cars;
    size_t _sightCursor = 0;
};
}  // namespace game::board
