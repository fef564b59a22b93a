#include "content/DecorationContent.h"

#include <algorithm>
#include <cmath>

#include "board/ColorGradientChanger.h"
#include "board/LinePath.h"
#include "board/ObjectHighlighter.h"
#include "board/Tile.h"
#include "board/Tree.h"
#include "content/BoardContent.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "board/CameraController.h"

namespace content {
namespace {

using game::board::TileComponentType;

constexpr int kEdges = 6;

// A forest piece carries one tall tree near its first edge; the rest of the
// wood is in the piece's mesh, which keeps a large board light.
const engine::Vec3 kTallTreeOffset{0.3f, 0.0f, 0.1f};

// Where a piece's road runs, in the piece's own frame: edge j of its code
// lies towards yaw 90 + 60j, its middle 0.866 from the centre, and the line
// rides on the gravel strip (its top at 0.052; the car's wheels sit 0.015
// under its origin).
constexpr float kApothem = 0.8660254f;
constexpr float kLineHeight = 0.04f;
constexpr float kHubRadius = 0.12f;  // where the line leaves a strip to turn over the hub

engine::Vec3 OnStrip(int edge, float radius) {
    const float a = (90.0f + 60.0f * static_cast<float>(edge)) * 3.14159265f / 180.0f;
    return {radius * std::sin(a), kLineHeight, radius * std::cos(a)};
}

// A segment along a strip between two radii, its controls at the thirds.
void AddStraight(game::board::Path& path, int edge, float from, float to) {
    path.points.push_back(OnStrip(edge, from + (to - from) / 3.0f));
    path.points.push_back(OnStrip(edge, from + (to - from) * 2.0f / 3.0f));
    path.points.push_back(OnStrip(edge, to));
}

}  // namespace

game::board::Path RoadLinePath(int code) {
    const std::string digits = std::to_string(code);
    std::vector<int> edges;
    for (int j = 0; j < kEdges && j < static_cast<int>(digits.size()); ++j)
        if (digits[static_cast<size_t>(j)] == '1') edges.push_back(j);
    game::board::Path path;
    if (edges.empty()) return path;
    const int a = edges.front();
    path.points.push_back(OnStrip(a, kApothem));
    if (edges.size() == 1) {  // a dead end: in to the turning circle
        AddStraight(path, a, kApothem, 0.0f);
        return path;
    }
    // From the first edge it reaches to the last: in along one strip, over the
    // hub with both controls at the centre (so the turn stays within the two
    // strips), and out along the other.
    const int b = edges.back();
    AddStraight(path, a, kApothem, kHubRadius);
    path.points.push_back({0.0f, kLineHeight, 0.0f});
    path.points.push_back({0.0f, kLineHeight, 0.0f});
    path.points.push_back(OnStrip(b, kHubRadius));
    AddStraight(path, b, kHubRadius, kApothem);
    return path;
}

bool RoadPieceCarriesVehicle(int code) {
    const std::string digits = std::to_string(code);
    return std::count(digits.begin(), digits.end(), '1') == 2;  // a plain run: straight or bend
}

namespace {

// A plain run's line and a car driving it, on an object of their own where
// the road piece stands on its tile (the line's frame is the piece's). Other
// road pieces carry no line: nothing drives one there, and a large board
// would keep thousands for nothing.
void AddRoadLine(engine::GameObject& tile, const engine::Vec3& position, const engine::Quat& rotation, int code,
                 const std::string& name) {
    if (!RoadPieceCarriesVehicle(code)) return;
    engine::GameObject& piece = tile.scene().CreateObject(name, &tile.transform());
    piece.transform().SetPosition(position);
    piece.transform().SetRotation(rotation);
    game::board::Path& path = piece.AddComponent<game::board::PathCreator>().path;
    path = RoadLinePath(code);
    path.points.shrink_to_fit();  // kept for the piece's life: no growth room
    auto& line = piece.AddComponent<game::board::LinePath>();
    engine::GameObject& car = piece.scene().CreateObject("Vehicle", &piece.transform());
    car.transform().SetLocalPosition(RoadLinePath(code).points.front());
    car.AddComponent<engine::MeshRenderer>().SetMesh("vehicle");
    car.AddComponent<game::board::Vehicle>().path = &line;
}

game::board::TileObjectTemplate PieceTemplate(TileComponentType kind, int code) {
    const std::string mesh = DecorationMeshName(kind, code);
    auto build = [kind, code, mesh](engine::GameObject& tile, const engine::Vec3& position,
                                    const engine::Quat& rotation) -> game::board::ObjectHighlighter& {
        // Posed in the tile's frame as a child object placed there would be.
        const engine::Transform& frame = tile.transform();
        auto& renderer = tile.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(mesh);
        renderer.SetLocalPose(frame.InverseTransformPoint(position), frame.InverseTransformRotation(rotation),
                              engine::Vec3(1));
        if (kind == TileComponentType::Forest) game::board::Tree::Plant(renderer, kTallTreeOffset);
        if (kind == TileComponentType::Road) AddRoadLine(tile, position, rotation, code, mesh);
        auto& highlighter = tile.AddComponent<game::board::ObjectHighlighter>();
        highlighter.highlightEffect = &renderer;
        highlighter.count = code;
        return highlighter;
    };
    return {code, mesh, build};
}

engine::Gradient SoftGradient(unsigned a, unsigned b, unsigned c) {
    return engine::Gradient({{engine::Color::FromHex(a), 0.0f}, {engine::Color::FromHex(b), 0.5f},
                             {engine::Color::FromHex(c), 1.0f}});
}

// A bump of `height` at `peak` over 0..1, flat at both ends so the tile
// settles exactly where it started.
engine::AnimationCurve Bump(float peak, float height) {
    return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {peak, height, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

engine::GameObject& AddChild(engine::GameObject& parent, const std::string& name) {
    return parent.scene().CreateObject(name, &parent.transform());
}

// A wall standing at `bearing` (degrees from north) `distance` from the centre, along the tile's rim.
engine::GameObject& AddWall(engine::GameObject& parent, const std::string& name, const char* mesh, float bearing,
                            float distance) {
    engine::GameObject& wall = AddChild(parent, name);
    const float radians = bearing * 3.14159265f / 180.0f;
    wall.transform().SetLocalPosition({distance * std::sin(radians), 0.0f, distance * std::cos(radians)});
    wall.transform().SetLocalEulerAngles({0.0f, bearing - 90.0f, 0.0f});
    wall.AddComponent<engine::MeshRenderer>().SetMesh(mesh);
    return wall;
}

void BuildShowcaseScene(engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 14.0f, -9.0f});
    camera.transform().SetEulerAngles({58.0f, 0.0f, 0.0f});
    camera.AddComponent<engine::Camera>();

    AddColorGradientChanger(scene);
    auto& builder = scene.CreateObject("TileCreativeBuilder").AddComponent<game::board::TileCreativeBuilder>();
    builder.tileCreativeData = &ShowcaseBoardAsset();
    builder.tileTemplate = TileTemplate();
    builder.cameraController = &scene.CreateObject("CameraController").AddComponent<game::CameraController>();
}

}  // namespace

std::vector<int> DecorationPatternCodes() {
    // A group's first edge follows an edge outside the group, so the code
    // starts with 1 and ends with 0, unless the group is all six edges.
    std::vector<int> codes;
    for (int bits = 0; bits < (1 << kEdges); ++bits) {
        std::string code;
        for (int j = 0; j < kEdges; ++j) code += (bits >> (kEdges - 1 - j)) & 1 ? '1' : '0';
        const bool allSix = code == "111111";
        if (code.front() == '1' && (code.back() == '0' || allSix)) codes.push_back(std::stoi(code));
    }
    return codes;
}

std::string DecorationMeshName(TileComponentType kind, int code) {
    return "deco_" + std::to_string(static_cast<int>(kind)) + "_" + std::to_string(code);
}

const game::board::TileElementObjectData& TileElementObjectDataAsset() {
    static const game::board::TileElementObjectData data = [] {
        game::board::TileElementObjectData d;
        const std::vector<int> codes = DecorationPatternCodes();
        for (int kind = 1; kind < game::board::kTileComponentTypeCount; ++kind) {
            game::board::TileElementObject objects;
            objects.tileComponentType = static_cast<TileComponentType>(kind);
            for (int code : codes) objects.tileObjects.push_back(PieceTemplate(objects.tileComponentType, code));
            d.tileElementObjects.push_back(std::move(objects));
        }
        return d;
    }();
    return data;
}

const game::board::TileCurveData& TileCurveDataAsset() {
    static const game::board::TileCurveData data{
        Bump(0.35f, 0.18f),   // close-up: the neighbours hop
        Bump(0.40f, 0.08f),   // far-up: the next ring stirs
        Bump(0.30f, -0.12f),  // current: the placed tile presses in and springs back
    };
    return data;
}

const game::board::TileCreativeData& ShowcaseBoardAsset() {
    // A small valley: a river from the north-west to the south-east, a road
    // across it, a town and fields on the banks, woods around.
    static const game::board::TileCreativeData data = [] {
        auto tile = [](std::vector<int> k, int x, int y) {
            game::board::TileComponentTypes kinds{};
            for (int i = 0; i < kEdges; ++i) kinds[i] = static_cast<TileComponentType>(k[i]);
            return game::board::GenericTileData(kinds, x, y);
        };
        game::board::TileCreativeData d;
        d.genericTileDataList = {
            tile({5, 1, 1, 5, 2, 2}, 0, 0),   tile({2, 2, 5, 1, 1, 5}, 1, 0),  tile({4, 3, 3, 4, 5, 5}, -1, 0),
            tile({1, 1, 1, 4, 1, 1}, 0, 1),   tile({5, 2, 2, 5, 0, 0}, 0, -1), tile({3, 3, 3, 3, 4, 3}, 1, 1),
            tile({2, 2, 2, 2, 2, 2}, -1, 1),  tile({5, 0, 1, 5, 1, 0}, 2, 0),  tile({1, 2, 3, 1, 2, 3}, -2, 0),
            tile({4, 0, 2, 4, 2, 0}, 2, -1),  tile({2, 5, 5, 2, 1, 1}, -2, 1), tile({3, 3, 1, 1, 2, 2}, 1, -1),
            tile({0, 1, 1, 0, 2, 2}, -1, -1), tile({1, 4, 1, 1, 4, 1}, 0, 2),  tile({2, 2, 3, 3, 3, 2}, 0, -2),
        };
        return d;
    }();
    return data;
}

game::board::ColorGradientChanger& AddColorGradientChanger(engine::Scene& scene) {
    auto& colors = scene.CreateObject("ColorGradientChanger").AddComponent<game::board::ColorGradientChanger>();
    // Sky: a clear morning (default), a warm dawn (light), a soft dusk (dark).
    colors.cameraGradient2 = SoftGradient(0xBFE3F2, 0xD6E6F7, 0xE3DCF2);
    colors.cameraGradient = SoftGradient(0xF9D9C4, 0xF6E3CF, 0xEBD5E4);
    colors.cameraGradient3 = SoftGradient(0x5F6F96, 0x6B74A0, 0x7C7396);
    // Land: sage, fresh grass and warm sand drift across the board.
    colors.tileGradient = SoftGradient(0xB9D7A1, 0xCFE3A9, 0xE7DDB5);
    colors.treeGradient = SoftGradient(0x5E9E62, 0x6FAE6A, 0x87B56E);
    colors.houseGradient = SoftGradient(0xF3E6D2, 0xF0DCCB, 0xE9E3DA);
    colors.farmGradient = SoftGradient(0xF2D893, 0xEFCB7E, 0xE8D9A0);
    return colors;
}

game::board::PlaceParticleConfigurator& AddPlacementDust(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("TilePlacementFx");
    auto& dust = root.AddComponent<game::board::PlaceParticleConfigurator>();
    engine::GameObject& particle = AddChild(root, "Particle");
    for (int i = 0; i < kEdges; ++i) {
        const float edgeBearing = 60.0f + 60.0f * static_cast<float>(i);
        dust.particleWalls[i] = &AddWall(particle, "Wall" + std::to_string(i), "dust_wall", edgeBearing,
                                         game::board::HexagonMetrics::InnerRadius);
        // The corner between edge i and i + 1 lies half an edge further round.
        dust.betweenWalls[i] = &AddWall(particle, "Between" + std::to_string(i), "dust_corner", edgeBearing + 30.0f,
                                        game::board::HexagonMetrics::OuterRadius);
    }
    particle.SetActive(false);
    dust.parentParticle = &particle;
    return dust;
}

void RegisterShowcaseScene(engine::SceneManager& scenes) { scenes.Register(kShowcaseScene, BuildShowcaseScene); }

}  // namespace content
