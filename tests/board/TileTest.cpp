#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BoardFixture.h"

namespace boardtest {
namespace {

using TileModel = BoardFixture;

// Kinds as the elements' identities: all six differ.
const TileComponentTypes kDistinct = Kinds({0, 1, 2, 3, 4, 5});

std::vector<int> KindsByKey(const Tile& tile) {
    std::vector<int> out;
    for (const auto& [key, element] : tile.TileIndexComponentDict()) out.push_back(static_cast<int>(element->GetTileComponentType()));
    return out;
}

TEST_F(TileModel, BuildingPlacesOneElementPerEdge) {
    Tile& tile = board().CreateTile(engine::Vec3(4.5f, 0, 2.0f), Kinds({0, 2, 2, 5, 0, 3}));
    ASSERT_EQ(tile.TileIndexComponentDict().size(), 6u);
    const float yaws[6] = {330, 30, 90, 150, 210, 270};  // 60k - 30, read back in 0..360
    for (int k = 0; k < 6; ++k) {
        TileComponent* element = tile.ComponentAt(k);
        ASSERT_NE(element, nullptr);
        EXPECT_NEAR(element->transform().EulerAngles().y, yaws[k], 1e-3f);
        EXPECT_EQ(&element->transform().Parent()->gameObject(), &tile.gameObject());
        // The element's covered edge (local +X) points at its neighbour's bearing.
        const engine::Vec3 right = element->transform().Right();
        float bearing = std::atan2(right.x, right.z) * 57.2957795f;
        if (bearing < -0.5f) bearing += 360.0f;
        EXPECT_NEAR(bearing, std::fmod(60.0f + 60.0f * k, 360.0f), 1e-3f);
    }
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
        // The map follows the world: each key's element covers that key's bearing.
        for (int k = 0; k < 6; ++k) {
            const engine::Vec3 right = tile.ComponentAt(k)->transform().Right();
            float bearing = std::atan2(right.x, right.z) * 57.2957795f;
            if (bearing < -0.5f) bearing += 360.0f;
            EXPECT_NEAR(bearing, std::fmod(60.0f + 60.0f * k, 360.0f), 1e-2f) << c.name << " key " << k;
        }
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
    EXPECT_EQ(tile->LastRotation(), 300.0f);  // written back by the next save
}

}  // namespace
}  // namespace boardtest
