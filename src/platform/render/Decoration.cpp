#include "platform/render/Decoration.h"

#include <cmath>
#include <cstdint>

#include "platform/render/Palette.h"

namespace platform {
namespace {

using engine::Vec3;
using engine::Vec4;

enum Kind { kFarm = 1, kForest = 2, kCity = 3, kRoad = 4, kWater = 5 };

constexpr float kApothem = 0.8660254f;  // centre to edge midpoint

// A soft dark patch on the ground under trees and houses: it sets them on the
// land without a shadow pass. It lies flat: from above its sides would not show.
const Vec4 kContactShadow{0.1f, 0.15f, 0.1f, 0.2f};

// Yaw of the direction from the centre to edge j of the piece (edge 0 at +X).
float EdgeYaw(int j) { return 90.0f + 60.0f * j; }

Vec3 Polar(float yawDegrees, float radius, float y = 0) {
    const float a = glm::radians(yawDegrees);
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

// A stable pseudo-random value in 0..1, so each piece looks the same every run.
float Jitter(int kind, const std::string& code, int edge, int n) {
    std::uint32_t h = 2166136261u;
    auto mix = [&h](std::uint32_t v) { h = (h ^ v) * 16777619u; };
    mix(static_cast<std::uint32_t>(kind));
    for (char c : code) mix(static_cast<std::uint32_t>(c));
    mix(static_cast<std::uint32_t>(edge));
    mix(static_cast<std::uint32_t>(n));
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

int Ones(const std::string& code) {
    int n = 0;
    for (char c : code) n += c == '1';
    return n;
}

bool Reaches(const std::string& code, int j) { return code[static_cast<size_t>(((j % 6) + 6) % 6)] == '1'; }

void AddFarm(ModelBuilder& b, const std::string& code) {
    for (int j = 0; j < 6; ++j) {
        if (!Reaches(code, j)) continue;
        b.Add(PartMesh::Sector, {0, 0.012f, 0}, 60.0f * j, {0.86f, 0.03f, 0.86f}, palette::Ground(kFarm));
        // Furrows run along the edge, shorter towards the centre as the sector narrows.
        for (int f = 0; f < 3; ++f) {
            const float r = 0.36f + 0.15f * f;
            const float length = 2.0f * r * 0.57735f * 0.78f;
            b.Add(PartMesh::Box, Polar(EdgeYaw(j), r, 0.03f), 60.0f * j, {0.035f, 0.025f, length}, palette::kFurrow);
        }
    }
    if (Ones(code) == 1) b.Add(PartMesh::Cone, Polar(EdgeYaw(0), 0.2f, 0.03f), 0, {0.09f, 0.12f, 0.09f}, palette::kHay);
}

void AddForest(ModelBuilder& b, const std::string& code) {
    static const float kSpots[3][2] = {{0, 0.64f}, {-17, 0.40f}, {17, 0.42f}};  // (yaw offset, radius)
    for (int j = 0; j < 6; ++j) {
        if (!Reaches(code, j)) continue;
        for (int n = 0; n < 3; ++n) {
            const float jitter = Jitter(kForest, code, j, n);
            const Vec3 at = Polar(EdgeYaw(j) + kSpots[n][0] + (jitter - 0.5f) * 10.0f, kSpots[n][1]);
            const Vec4 crown = n % 2 ? palette::CrownLight() : palette::Crown();
            AddTree(b, at + Vec3(0, 0.012f, 0), 0.85f + 0.35f * jitter, crown);
        }
        // Neighbouring edges of one group grow together over their shared corner.
        if (Reaches(code, j + 1))
            AddTree(b, Polar(EdgeYaw(j) + 30.0f, 0.55f, 0.012f), 0.9f + 0.2f * Jitter(kForest, code, j, 7),
                    palette::Crown());
    }
    if (Ones(code) >= 3) AddTree(b, {0, 0.012f, 0}, 1.25f, palette::CrownLight());
}

void AddCity(ModelBuilder& b, const std::string& code) {
    for (int j = 0; j < 6; ++j) {
        if (!Reaches(code, j)) continue;
        b.Add(PartMesh::Sector, {0, 0.012f, 0}, 60.0f * j, {0.84f, 0.02f, 0.84f}, palette::Ground(kCity));
        const float jitter = Jitter(kCity, code, j, 0);
        const Vec4 roof = jitter > 0.5f ? palette::kRoofRed : palette::kRoofBlue;
        AddHouse(b, Polar(EdgeYaw(j) - 10.0f, 0.6f, 0.03f), 60.0f * j, 1.35f + 0.3f * jitter, roof);
        AddHouse(b, Polar(EdgeYaw(j) + 18.0f, 0.34f, 0.03f), 60.0f * j + 90.0f, 1.15f + 0.2f * jitter,
                 jitter > 0.5f ? palette::kRoofBlue : palette::kRoofRed);
    }
    if (Ones(code) >= 4) {  // a big town gets its tower
        b.Add(PartMesh::Box, {0, 0.03f, 0}, 0, {0.13f, 0.36f, 0.13f}, palette::kWall);
        b.Add(PartMesh::Cone, {0, 0.39f, 0}, 45, {0.12f, 0.16f, 0.12f}, palette::kRoofRed);
    }
}

// Roads and rivers: a strip from every edge they reach to the centre, where
// the strips meet; a single edge ends in a turning circle or a pond.
// Strips meet other kinds' fields and squares at the centre, so they stand
// higher than those; roads a little higher than rivers, so where both cross
// the centre the road is a ford over the water.
void AddStrips(ModelBuilder& b, const std::string& code, float width, float height, const Vec4& color,
               float singleEnd) {
    for (int j = 0; j < 6; ++j) {
        if (!Reaches(code, j)) continue;
        b.Add(PartMesh::Box, Polar(EdgeYaw(j), kApothem * 0.5f, 0.012f), 60.0f * j, {kApothem, height, width}, color);
    }
    const float hub = Ones(code) == 1 ? singleEnd : width * 0.5f;
    b.Add(PartMesh::Disc, {0, 0.012f, 0}, 0, {hub, height, hub}, color);
}

// The safe scheme's patterns on a strip: a road's dashes run along it, a
// river's ripples lie across it.
void AddStripMarks(ModelBuilder& b, const std::string& code, bool road, float height) {
    for (int j = 0; j < 6; ++j) {
        if (!Reaches(code, j)) continue;
        for (int n = 0; n < 3; ++n) {
            const float r = 0.22f + 0.2f * static_cast<float>(n);
            const Vec3 at = Polar(EdgeYaw(j), r, 0.012f + height);
            if (road)
                b.Add(PartMesh::Box, at, 60.0f * j, {0.09f, 0.006f, 0.03f}, palette::kMarkSafe);
            else
                b.Add(PartMesh::Box, at, 60.0f * j, {0.03f, 0.006f, 0.18f}, palette::kMarkSafe);
        }
    }
}

}  // namespace

void AddTree(ModelBuilder& b, const Vec3& at, float size, const Vec4& crown) {
    b.Add(PartMesh::Spot, at + Vec3(0, 0.003f, 0), 0, {0.1f * size, 0.002f, 0.1f * size}, kContactShadow);
    b.Add(PartMesh::Trunk, at, 0, {0.025f * size, 0.06f * size, 0.025f * size}, palette::kTrunk);
    b.Add(PartMesh::Cone, at + Vec3(0, 0.05f * size, 0), 0, {0.1f * size, 0.26f * size, 0.1f * size}, crown);
}

void AddHouse(ModelBuilder& b, const Vec3& at, float yawDegrees, float size, const Vec4& roof) {
    const float w = 0.17f * size, h = 0.11f * size, d = 0.13f * size;
    b.Add(PartMesh::Patch, at + Vec3(0, 0.003f, 0), yawDegrees, {w * 1.25f, 0.002f, d * 1.3f}, kContactShadow);
    b.Add(PartMesh::Box, at, yawDegrees, {w, h, d}, palette::kWall);
    b.Add(PartMesh::Roof, at + Vec3(0, h, 0), yawDegrees, {w * 1.1f, h * 0.75f, d * 1.15f}, roof);
}

void AddDecoration(ModelBuilder& b, int kind, const std::string& code) {
    switch (kind) {
        case kFarm: AddFarm(b, code); break;
        case kForest: AddForest(b, code); break;
        case kCity: AddCity(b, code); break;
        case kRoad:
            AddStrips(b, code, 0.17f, 0.04f, palette::Gravel(), 0.14f);
            if (palette::Safe()) AddStripMarks(b, code, true, 0.04f);
            break;
        case kWater:
            AddStrips(b, code, 0.28f, 0.035f, palette::Water(), 0.3f);
            if (palette::Safe()) AddStripMarks(b, code, false, 0.035f);
            break;
        default: break;
    }
}

}  // namespace platform
