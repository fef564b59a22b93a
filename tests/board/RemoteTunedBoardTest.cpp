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
struct RemoteValues {
    RemoteValues() {
        brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(
            R"({"v0_standard_start_tile_count": 12, "v0_road_count": 0, "v0_river_count": 0})", "test"));
    }
    ~RemoteValues() { brenvo_core::PublisherExtension::UseRemoteConfig(nullptr); }
};

class RemoteTunedBoard : private RemoteValues, public BoardFixture {};

TEST_F(RemoteTunedBoard, StartTileCountAndElementWeightsFollowTheRemoteValues) {
    auto& queue = board().TileOrderHolder()->OrderedTiles;
    EXPECT_EQ(queue.size(), 12u);
    for (const auto& tile : queue) EXPECT_FALSE(tile->HasRoad() || tile->HasWater());  // both weights are 0
}

}  // namespace
}  // namespace boardtest
