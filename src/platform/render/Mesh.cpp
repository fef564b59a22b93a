#include "platform/render/Mesh.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace platform {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

float Mesh::Radius() const {
    float r = 0;
    for (const Vertex& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward, const Vec4& color) {
    Vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    if (length <= 0) return;  // degenerate
    n /= length;
    const bool flip = glm::dot(n, outward) < 0;
    if (flip) n = -n;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({a, n, color});
    vertices.push_back({b, n, color});
    vertices.push_back({c, n, color});
    if (flip) {
        indices.insert(indices.end(), {base, base + 2, base + 1});
    } else {
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
}

void Mesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
                   const Vec4& color) {
    AddTriangle(a, b, c, outward, color);
    AddTriangle(a, c, d, outward, color);
}

void Mesh::AddPrism(const std::vector<Vec2>& polygon, float y0, float y1, float sideShade) {
    const size_t n = polygon.size();
    if (n < 3) return;
    Vec2 centre(0, 0);
    for (const Vec2& p : polygon) centre += p;
    centre /= static_cast<float>(n);
    const Vec4 side(sideShade, sideShade, sideShade, 1);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = polygon[i];
        const Vec2 q = polygon[(i + 1) % n];
        AddTriangle({centre.x, y1, centre.y}, {p.x, y1, p.y}, {q.x, y1, q.y}, {0, 1, 0});
        AddTriangle({centre.x, y0, centre.y}, {p.x, y0, p.y}, {q.x, y0, q.y}, {0, -1, 0}, side);
        const Vec2 mid = (p + q) * 0.5f - centre;
        AddQuad({p.x, y0, p.y}, {q.x, y0, q.y}, {q.x, y1, q.y}, {p.x, y1, p.y}, {mid.x, 0, mid.y}, side);
    }
}

void Mesh::AddFlatPolygon(const std::vector<Vec2>& polygon, float y) {
    // A fan from the first corner: n - 2 triangles on n vertices.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        const Vec2 p = polygon[0], q = polygon[i], r = polygon[i + 1];
        AddTriangle({p.x, y, p.y}, {q.x, y, q.y}, {r.x, y, r.y}, {0, 1, 0});
    }
}

void Mesh::AddCone(float radius, float y0, float y1, int sides) {
    const std::vector<Vec2> ring = RegularPolygon(sides, radius, 90);
    const Vec3 tip(0, y1, 0);
    for (int i = 0; i < sides; ++i) {
        const Vec2 p = ring[i];
        const Vec2 q = ring[(i + 1) % sides];
        const Vec2 mid = (p + q) * 0.5f;
        AddTriangle({p.x, y0, p.y}, {q.x, y0, q.y}, tip, {mid.x, 0, mid.y});
        // The base faces away from the tip (down, or up for a cone standing on its tip).
        const float shade = y0 < y1 ? 0.7f : 1.0f;  // an underside is in shadow
        AddTriangle({0, y0, 0}, {p.x, y0, p.y}, {q.x, y0, q.y}, {0, y0 < y1 ? -1.0f : 1.0f, 0},
                    {shade, shade, shade, 1});
    }
}

void Mesh::FinishOutlines() {
    // Positions are rounded so that corners built from separate faces meet.
    std::map<std::tuple<long, long, long>, Vec3> sums;
    auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    for (const Vertex& v : vertices) sums[key(v.position)] += v.normal;
    for (Vertex& v : vertices) {
        const Vec3 sum = sums[key(v.position)];
        const float length = glm::length(sum);
        v.outline = length > 1e-5f ? sum / length : v.normal;
    }
    PutUndersidesLast();
    ShareVertices();
}

// Every camera looks down on the world, so a face turned straight down is
// never seen lit; only the glow's shell shows it (the rim under a tree's
// crown). Such triangles go last, and the lit passes draw without them.
void Mesh::PutUndersidesLast() {
    std::vector<std::uint32_t> seen, under;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const bool down = vertices[indices[i]].normal.y < -0.999f && vertices[indices[i + 1]].normal.y < -0.999f &&
                          vertices[indices[i + 2]].normal.y < -0.999f;
        (down ? under : seen).insert((down ? under : seen).end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    litIndexCount = seen.size();
    seen.insert(seen.end(), under.begin(), under.end());
    indices = std::move(seen);
}

// Triangles of one flat face repeat the same corners; drawn once each, the
// vertex work of every instance shrinks by about half.
void Mesh::ShareVertices() {
    std::map<std::vector<float>, std::uint32_t> seen;
    std::vector<Vertex> shared;
    for (std::uint32_t& index : indices) {
        const Vertex& v = vertices[index];
        std::vector<float> key = {v.position.x, v.position.y, v.position.z, v.normal.x,  v.normal.y,
                                  v.normal.z,   v.color.x,    v.color.y,    v.color.z,   v.color.w,
                                  v.outline.x,  v.outline.y,  v.outline.z};
        auto [it, added] = seen.emplace(std::move(key), static_cast<std::uint32_t>(shared.size()));
        if (added) shared.push_back(v);
        index = it->second;
    }
    vertices = std::move(shared);
}

std::vector<Vec2> RegularPolygon(int sides, float radius, float startDegrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < sides; ++i) {
        const float a = glm::radians(startDegrees + 360.0f * i / sides);
        out.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return out;
}

}  // namespace platform
