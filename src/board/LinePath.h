#pragma once
// Road lines and the vehicles that drive them. A PathCreator holds the
// authored curve; the LinePath on the same object turns it into points 0.1
// apart when created. Points are in the line object's own frame, so a line
// moves and turns with its tile, and a vehicle (a child of the line) drives
// in that frame too.
#include <memory>
#include <vector>

#include "board/Path.h"
#include "engine/Component.h"
#include "engine/Object.h"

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

    void Awake() override;
    const std::vector<engine::Vec3>& Points() const;
    bool IsClosed() const { return _isClosed; }

private:
    // Lines of the same curve (every road piece of one pattern code) share
    // one list of points.
    std::shared_ptr<const std::vector<engine::Vec3>> _points;
    bool _isClosed = false;
};

// Drives from point to point of its line at 0.5 units a second, turning
// smoothly towards the next point, and starts again from the first point
// after the last.
class Vehicle : public engine::Component {
public:
    static constexpr float kSpeed = 0.5f;     // units per second
    static constexpr float kTurnRate = 4.0f;  // fraction of the remaining turn per second

    engine::Ref<LinePath> path;

    void Awake() override;
    void Update() override;
    int PointIndex() const { return _pointIndex; }

    // One step of `dt` seconds, what every frame does.
    void Drive(float dt);

private:
    engine::Ref<LinePath> _currentLinePath;
    int _pointIndex = 0;
};

}  // namespace game::board
