#pragma once
// Triangle geometry built in code (there are no art files). Every mesh is
// white or softly shaded in its vertex colours; the renderer tints it.
#include <cstdint>
#include <vector>

#include "engine/MathUtil.h"

namespace platform {

struct Vertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec4 color{1, 1, 1, 1};
    // The averaged normal of every vertex at this position: the glow outline
    // pushes the mesh out along it so the shell stays closed at sharp corners.
    engine::Vec3 outline{0, 0, 0};
};

class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // The first litIndexCount indices are what a lit pass draws (the rest
    // face straight down; the glow's shell draws them too).
    size_t litIndexCount = 0;

    bool Empty() const { return indices.empty(); }
    // Largest distance of a vertex from the local origin, for culling.
    float Radius() const;

    // Flat-shaded triangle and quad, wound so that their front faces `outward`.
    void AddTriangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& outward,
                     const engine::Vec4& color = {1, 1, 1, 1});
    void AddQuad(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& d,
                 const engine::Vec3& outward, const engine::Vec4& color = {1, 1, 1, 1});
    // A prism standing on the XZ polygon (convex, any winding) from y0 up to y1;
    // the sides take sideShade times the top colour.
    void AddPrism(const std::vector<engine::Vec2>& polygon, float y0, float y1, float sideShade = 0.85f);
    // Only the top face of such a prism, at height y: for what lies flat on the
    // ground, whose sides would be a few hundredths of a pixel high.
    void AddFlatPolygon(const std::vector<engine::Vec2>& polygon, float y);
    // A cone on a regular polygon of `sides` around the Y axis, its base at y0
    // and its tip at y1 (below the base for one pointing down).
    void AddCone(float radius, float y0, float y1, int sides);
    // Fills the outline directions and shares repeated vertices; call once the mesh is complete.
    void FinishOutlines();

private:
    void PutUndersidesLast();
    void ShareVertices();
};

// Corners of a regular polygon in the XZ plane, the first at angle `startDegrees`
// measured from +X towards +Z.
std::vector<engine::Vec2> RegularPolygon(int sides, float radius, float startDegrees = 0);

}  // namespace platform
