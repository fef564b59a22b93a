// The board's tunable counts come from the remote values, read when the game
// scene starts.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/PublisherExtension.h"

namespace boardtest {
namespace {

// A base constructed before the board fixture, so the values are in place
// when the game scene starts.
template <const char* kValues> struct RemoteValues {
    RemoteValues() {
        brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(kValues, "test"));
    }
    ~RemoteValues() { brenvo_core::PublisherExtension::UseRemoteConfig(nullptr); }
};

constexpr char kNoRoadsOrRivers[] = R"({"v0_standard_start_tile_count": 12, "v0_road_count": 0, "v0_river_count": 0})";
class RemoteTunedBoard : private RemoteValues<kNoRoadsOrRivers>, public BoardFixture {};

// Roads and rivers only: hardly a cell could take such tiles.
constexpr char kOnlyRoadsAndRivers[] = R"({"v0_farm_count": 0, "v0_forest_count": 0, "v0_city_count": 0})";
struct CaptureFromTheStart {
    engine::LogCapture log;
};
class UnplayableWeights : private CaptureFromTheStart,
                          private RemoteValues<kOnlyRoadsAndRivers>,
                          public BoardFixture {
protected:
    using CaptureFromTheStart::log;
};

TEST_F(RemoteTunedBoard, StartTileCountAndElementWeightsFollowTheRemoteValues) {
    auto& queue = board().TileOrderHolder()->OrderedTiles;
    EXPECT_EQ(queue.size(), 12u);
    for (const auto& tile : queue) EXPECT_FALSE(tile->HasRoad() || tile->HasWater());  // both weights are 0
}

TEST_F(UnplayableWeights, FallBackToTheBuiltInWeightsWithAWarning) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no farm, forest or city"));
    int land = 0;
    for (const auto& tile : board().TileOrderHolder()->OrderedTiles)
        land += tile->HasFarm() || tile->HasForest() || tile->HasCity();
    EXPECT_GT(land, 0);
}

}  // namespace
}  // namespace boardtest
