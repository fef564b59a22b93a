#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "BoardFixture.h"
#include "board/ObjectHighlighter.h"

namespace boardtest {
namespace {

using TileModel = BoardFixture;

// Kinds as the elements' identities: all six differ.
const TileComponentTypes kDistinct = Kinds({0, 1, 2, 3, 4, 5});

// The kind the tile's elements renderer draws in the sector whose covered
// edge (the sector's local +X) points at `bearing` in the world; -1 for none.
int KindDrawnTowards(const Tile& tile, float bearing) {
    const engine::MeshRenderer* renderer = tile.ElementsRenderer();
    if (!renderer || renderer->Mesh().size() != 15 || renderer->Mesh().rfind("elements_", 0) != 0) return -1;
    for (int j = 0; j < 6; ++j) {
        const engine::Vec3 edge =
            tile.transform().Rotation() * (engine::YawRotation(60.0f * j - 30.0f) * engine::Vec3(1, 0, 0));
        float b = std::atan2(edge.x, edge.z) * 57.2957795f;
        if (b < -0.5f) b += 360.0f;
        if (std::abs(b - bearing) < 0.5f) return renderer->Mesh()[9 + static_cast<size_t>(j)] - '0';
    }
    return -1;
}

std::vector<int> KindsByKey(const Tile& tile) {
    std::vector<int> out;
    for (const auto& [key, element] : tile.TileIndexComponentDict()) out.push_back(static_cast<int>(element->GetTileComponentType()));
    return out;
}

TEST_F(TileModel, BuildingPlacesOneElementPerEdge) {
    Tile& tile = board().CreateTile(engine::Vec3(4.5f, 0, 2.0f), Kinds({0, 2, 2, 5, 0, 3}));
    ASSERT_EQ(tile.TileIndexComponentDict().size(), 6u);
    for (int k = 0; k < 6; ++k) {
        TileComponent* element = tile.ComponentAt(k);
        ASSERT_NE(element, nullptr);
        // No object of its own: the element is a component of the tile.
        EXPECT_EQ(&element->gameObject(), &tile.gameObject());
        // Its sector is drawn on the edge towards its neighbour's bearing.
        EXPECT_EQ(KindDrawnTowards(tile, std::fmod(60.0f + 60.0f * k, 360.0f)),
                  static_cast<int>(element->GetTileComponentType()))
            << "key " << k;
    }
    EXPECT_EQ(tile.ElementsRenderer()->Mesh(), "elements_022503");
    // The decoration pieces are renderers of the tile's own object, each
    // posed in its frame and glowing with an element through a highlighter
    // on that object; no road runs here, so no line object either.
    EXPECT_TRUE(tile.transform().Children().empty());
    int pieces = 0;
    for (const engine::MeshRenderer* piece : tile.gameObject().GetComponents<engine::MeshRenderer>()) {
        if (!piece->Posed() || piece->PosedOn()) continue;  // the base, the sectors, a tree on its piece
        ++pieces;
        EXPECT_EQ(piece->Mesh().rfind("deco_", 0), 0u) << piece->Mesh();
        bool listed = false;
        for (int k = 0; k < 6; ++k)
            for (const auto& glowing : tile.ComponentAt(k)->ObjectHighlighters)
                listed |= glowing && &glowing->gameObject() == &tile.gameObject() &&
                          glowing->highlightEffect.Get() == piece;
        EXPECT_TRUE(listed) << piece->Mesh();
    }
    EXPECT_EQ(pieces, 3);  // forest, water, city
    EXPECT_TRUE(tile.HasForest());
    EXPECT_TRUE(tile.HasWater());
    EXPECT_TRUE(tile.HasCity());
    EXPECT_FALSE(tile.HasFarm());
    EXPECT_FALSE(tile.HasRoad());
    EXPECT_EQ(tile.GetElementIndexList(TileComponentType::Forest), (std::vector<int>{1, 2}));
    EXPECT_EQ(tile.OriginalComponentList.size(), 6u);

    Tile& empty = board().CreateTile(engine::Vec3(0.0f), Kinds({0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(empty.HasFarm() || empty.HasForest() || empty.HasCity() || empty.HasRoad() || empty.HasWater());
}

TEST_F(TileModel, TurningReKeysTheElementsToTheEdgesTheyFace) {
    struct Step {
        float yaw;
        std::vector<int> kinds;  // kinds at keys 0..5 afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one step counter-clockwise, then back", {{300, {1, 2, 3, 4, 5, 0}}, {0, {0, 1, 2, 3, 4, 5}}}},
        {"clockwise by one", {{60, {5, 0, 1, 2, 3, 4}}}},
        {"240 to 300 to 0 moves one key up each time",
         {{240, {2, 3, 4, 5, 0, 1}}, {300, {1, 2, 3, 4, 5, 0}}, {0, {0, 1, 2, 3, 4, 5}}}},
        {"half a turn", {{180, {3, 4, 5, 0, 1, 2}}}},
        {"the same yaw again moves nothing", {{120, {4, 5, 0, 1, 2, 3}}, {120, {4, 5, 0, 1, 2, 3}}}},
    };
    for (const Case& c : cases) {
        Tile& tile = board().CreateTile(engine::Vec3(0.0f), kDistinct);
        for (const Step& step : c.steps) {
            tile.transform().SetEulerAngles({0, step.yaw, 0});
            tile.SetElementsAfterRotate();
            EXPECT_EQ(KindsByKey(tile), step.kinds) << c.name << " at yaw " << step.yaw;
            EXPECT_EQ(tile.LastRotation(), step.yaw) << c.name;
        }
        // The map follows the picture: each key's element is drawn on that key's bearing.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(KindDrawnTowards(tile, std::fmod(60.0f + 60.0f * k, 360.0f)),
                      static_cast<int>(tile.ComponentAt(k)->GetTileComponentType()))
                << c.name << " key " << k;
        // The unturned list keeps the build order.
        EXPECT_EQ(tile.OriginalComponentList.front()->GetTileComponentType(), TileComponentType::Empty);
    }
}

TEST_F(TileModel, CopyOfAnUnturnedTileHasTheSameKindsAtTheSameKeys) {
    Tile& original = board().CreateTile(engine::Vec3(0.0f), Kinds({3, 0, 4, 4, 1, 5}));
    Tile* fresh = scene().Instantiate(board().tileTemplate).GetComponent<Tile>();
    fresh->ConstructWithCopy(original);
    EXPECT_EQ(KindsByKey(*fresh), KindsByKey(original));
    EXPECT_EQ(fresh->OriginalComponentList.size(), 6u);
}

// An element keeps its kind in one byte: every kind reads back as it was
// set, and a value no byte holds is refused rather than read as another kind.
TEST(TileComponentTypeByte, KeepsEveryKindAndRefusesWhatNoByteHolds) {
    using game::board::TileComponentTypeByte;
    for (int k = 0; k < game::board::kTileComponentTypeCount; ++k) {
        TileComponentTypeByte kind;
        EXPECT_EQ(kind, TileComponentType::Empty);
        kind = static_cast<TileComponentType>(k);
        EXPECT_EQ(static_cast<TileComponentType>(kind), static_cast<TileComponentType>(k));
    }
    for (int bad : {-1, 256, 261}) {
        TileComponentTypeByte kind = TileComponentType::Road;
        EXPECT_THROW(kind = static_cast<TileComponentType>(bad), std::out_of_range) << bad;
        EXPECT_EQ(kind, TileComponentType::Road);
    }
}

TEST_F(TileModel, RingIndexWraps) {
    EXPECT_EQ(Tile::GetIndexByIncreasing(5), 0);
    EXPECT_EQ(Tile::GetIndexByIncreasing(2), 3);
    EXPECT_EQ(Tile::GetIndexByDecreasing(0), 5);
    EXPECT_EQ(Tile::GetIndexByDecreasing(4), 3);
    EXPECT_EQ(game::board::GetTileComponentTypeIndex(TileComponentType::Water), 5);
    EXPECT_THROW(game::board::GetTileComponentTypeIndex(static_cast<TileComponentType>(6)), std::out_of_range);
}

TEST_F(TileModel, SavedTileKeepsItsKindsInBoardOrderAndItsYaw) {
    Tile* tile = scene().Instantiate(board().tileTemplate).GetComponent<Tile>();
    game::PlacedTileData saved;
    saved.tileElementTypeList = {1, 2, 3, 4, 5, 0};
    saved.tileAngle = 300;
    tile->ConstructFromSaveData(saved);
    EXPECT_EQ(KindsByKey(*tile), (std::vector<int>{1, 2, 3, 4, 5, 0}));
    EXPECT_NEAR(tile->transform().EulerAngles().y, 300.0f, 1e-3f);
    // Built already turned, it draws each kind on the board edge of its key.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(KindDrawnTowards(*tile, std::fmod(60.0f + 60.0f * k, 360.0f)), saved.tileElementTypeList[k])
            << "key " << k;
    EXPECT_EQ(tile->LastRotation(), 300.0f);  // written back by the next save
}

}  // namespace
}  // namespace boardtest
