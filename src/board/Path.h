#pragma once
// A curve of cubic Bézier segments, as authored for a road line: points hold
// anchors and control points in the order anchor, control, control, anchor,
// control, control, ... Segment i runs through points 3i .. 3i + 3, the last
// index taken modulo the point count, so a closed path's last segment ends at
// its first anchor.
#include <array>
#include <vector>

#include "engine/MathUtil.h"

namespace game::board {

// The point at t (clamped to 0..1) of the cubic through p0..p3, by repeated
// linear interpolation.
engine::Vec3 EvaluateCubic(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                           const engine::Vec3& p3, float t);

struct Path {
    std::vector<engine::Vec3> points;
    bool _isClosed = false;
    bool _autoSetControlPoints = false;  // an authoring option

    int NumSegments() const { return static_cast<int>(points.size()) / 3; }
    std::array<engine::Vec3, 4> GetPointsInSegment(int i) const;

    // Points `spacing` apart along the curve, the first one the path's first
    // point; the end is added only when the walked distance reaches a full
    // spacing. A path of fewer than four points gives none.
    std::vector<engine::Vec3> CalculateEvenlySpacedPoints(float spacing, float resolution = 1) const;

    // A new open path of one segment centred on `centre`, lying in the ground plane.
    static Path Centred(const engine::Vec3& centre);
};

}  // namespace game::board
