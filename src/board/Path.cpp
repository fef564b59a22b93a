/*
 * Evaluates cubic curves by repeated interpolation and walks along them to lay points at equal
 * distances. Each segment is sampled in small steps, and the length left over from one step
 * carries into the next, across segment borders too.
 */
#include "board/Path.h"

#include <cmath>

namespace game::board {
namespace {

// Clamping matters to the sampling loop below, whose t may pass 1: the result is then the
// segment's end.
engine::Vec3 LerpClamped(const engine::Vec3& a, const engine::Vec3& b, float t) {
    return a + (b - a) * engine::Clamp01(t);
}

engine::Vec3 EvaluateQuadratic(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, float t) {
    return LerpClamped(LerpClamped(a, b, t), LerpClamped(b, c, t), t);
}

}  // namespace

engine::Vec3 EvaluateCubic(const engine::Vec3& p0, const engine::Vec3& p1, const engine::Vec3& p2,
                           const engine::Vec3& p3, float t) {
    return LerpClamped(EvaluateQuadratic(p0, p1, p2, t), EvaluateQuadratic(p1, p2, p3, t), t);
}

std::array<engine::Vec3, 4> Path::GetPointsInSegment(int i) const {
    const size_t n = points.size();
    const size_t base = static_cast<size_t>(i) * 3;
    // The wrap lets the last segment of a closed path end at the first point: with six points,
    // segment 1 uses points 3, 4, 5 and 0.
    return {points[base], points[base + 1], points[base + 2], points[(base + 3) % n]};
}

std::vector<engine::Vec3> Path::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    std::vector<engine::Vec3> result;
    // Too few points for a segment, or a spacing that would never advance: no line.
    if (points.size() < 4 || !(spacing > 0) || !(resolution > 0)) return result;
    result.push_back(points[0]);
    engine::Vec3 previous = points[0];
    float distance = 0;
    for (int segment = 0; segment < NumSegments(); ++segment) {
        const auto [p0, p1, p2, p3] = GetPointsInSegment(segment);
        const float controlLength = glm::distance(p0, p1) + glm::distance(p1, p2) + glm::distance(p2, p3);
        const float estimatedLength = glm::distance(p0, p3) + controlLength / 2.0f;
        // At least one division, so a segment of coinciding points still ends.
        const int divisions = std::max(1, static_cast<int>(std::ceil(estimatedLength * resolution * 10)));
        float t = 0;
        while (t <= 1) {
            t += 1.0f / static_cast<float>(divisions);
            const engine::Vec3 point = EvaluateCubic(p0, p1, p2, p3, t);
            distance += glm::distance(previous, point);
            // A step of 0.25 from a fresh start at spacing 0.1 adds points at 0.1 and 0.2 and
            // carries 0.05 on. A step of zero length cannot enter the loop, so normalize gets no
            // zero vector.
            while (distance >= spacing) {
                const float overshoot = distance - spacing;
                const engine::Vec3 added = point + glm::normalize(previous - point) * overshoot;
                result.push_back(added);
                distance = overshoot;
                previous = added;
            }
            previous = point;
        }
    }
    return result;
}

Path Path::Centred(const engine::Vec3& centre) {
    Path path;
    path.points = {centre + engine::Vec3(-1, 0, 0), centre + engine::Vec3(-0.5f, 0, 0.5f),
                   centre + engine::Vec3(0.5f, 0, -0.5f), centre + engine::Vec3(1, 0, 0)};
    return path;
}

}  // namespace game::board
