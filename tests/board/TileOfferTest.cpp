// The tile offer on the real game scene: a tap on a cell the tile in hand
// cannot take opens the offer with a tile made for that cell; the video's
// outcome places it, or leaves the board as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/TileManagerAdReward.h"
#include "board/TileOfferPopup.h"
#include "monetization/AdsManager.h"
#include "monetization/MonetizationFixture.h"
#include "framework/PopupManager.h"

namespace {

using boardtest::Kinds;
using game::board::GridIndex;
using game::board::HexagonHelper;
using game::board::TileOfferPopup;

class TileOffer : public boardtest::BoardFixture {
protected:
    const GridIndex cell{0, 2};  // north of the road tile

    TileOffer() {
        brenvo_core::PublisherEvents::UseBackend(analytics);
        // A road runs out of (0, 1) on every side: a farm in hand fits none of its free neighbours.
        PutTile({0, 1}, Kinds({4, 4, 4, 4, 4, 4}));
        PutTile(HexagonHelper::Neighbour(cell, 1), Kinds({5, 5, 5, 5, 5, 5}));  // and a river on another side
        HandTile(Kinds({1, 1, 1, 1, 1, 1}));
        ads().StartInterAdTimer();
    }
    ~TileOffer() override { brenvo_core::PublisherEvents::UseBackend(nullptr); }

    game::AdsManager& ads() { return *game::AdsManager::Instance(); }
    TileOfferPopup* Popup() {
        for (brenvo_core::PopupBase* open : brenvo_core::PopupManager::Instance()->ActivePopups())
            if (auto* offer = dynamic_cast<TileOfferPopup*>(open)) return offer;
        return nullptr;
    }
    void TapCell(const GridIndex& cell) {
        input().OnTap.Raise(&input(), brenvo_core::TouchEventArgs(ScreenPointOf(cell), 0));
        Frame();
    }
    // Opens the offer on `cell` and asks for its video, as the popup's button does.
    game::IAdReward& OfferAndWatch(const GridIndex& cell) {
        TapCell(cell);
        TileOfferPopup* popup = Popup();
        EXPECT_NE(popup, nullptr);
        popup->OnRewardedButtonClicked();
        Frame();
        EXPECT_EQ(Popup(), nullptr);  // closed at once, the video decides
        return *ads().CurrentAdReward();
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (const std::string& call : analytics->calls) n += call.rfind("event " + name + " ", 0) == 0;
        return n;
    }
    size_t QueueSize() { return board().TileOrderHolder()->OrderedTiles.size(); }

    std::shared_ptr<monetizationtest::RecordingAnalytics> analytics =
        std::make_shared<monetizationtest::RecordingAnalytics>();
};

TEST_F(TileOffer, TappingACellNothingFitsOffersATileThatMeetsEveryNeighbour) {
    ASSERT_TRUE(board().IndicatorAt(cell)->IsIndicatorHasDisabled());
    TapCell({5, 5});  // nothing there
    EXPECT_EQ(Popup(), nullptr);
    TapCell(cell);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_FALSE(ads().IsInterAdReady());  // no interstitial over the offer
    game::board::Tile* preview = board().PopUpPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(board().rwCamera->gameObject().ActiveSelf());
    // Each side that faces a tile shows what that tile shows back.
    for (int e = 0; e < 6; ++e) {
        const GridIndex n = HexagonHelper::Neighbour(cell, e);
        if (const game::board::Tile* neighbour = board().TileAt(n)) {
            EXPECT_EQ(preview->ComponentAt(e)->GetTileComponentType(),
                      neighbour->ComponentAt(HexagonHelper::ElementFacing(n, cell))->GetTileComponentType())
                << "side " << e;
        }
    }
    // No video can play here: the popup's button says so.
    Frame();
    EXPECT_FALSE(Popup()->rewardedButton->IsInteractable());
}

TEST_F(TileOffer, FinishedVideoPlacesTheOfferedTileOnceAndLeavesTheQueueAlone) {
    const size_t queue = QueueSize();
    const size_t placed = board().PlacedTileCount();
    game::board::Tile* hand = board().CurrentTile();
    game::IAdReward& reward = OfferAndWatch(cell);
    EXPECT_EQ(reward.GetRewardName(), "Tile Offer");
    reward.OnReward();
    Frame();
    ASSERT_NE(board().TileAt(cell), nullptr);
    EXPECT_EQ(board().TileAt(cell), board().PopUpTile());
    // Placed as offered: every side meets its neighbour's kind, in the saved form too.
    const game::board::Tile& offered = *board().TileAt(cell);
    ASSERT_EQ(offered.PlacedRecord().tileElementTypeList.size(), 6u);
    for (int e = 0; e < 6; ++e) {
        const GridIndex n = HexagonHelper::Neighbour(cell, e);
        const game::board::Tile* neighbour = board().TileAt(n);
        if (!neighbour) continue;
        const auto theirs = neighbour->ComponentAt(HexagonHelper::ElementFacing(n, cell))->GetTileComponentType();
        EXPECT_EQ(offered.ComponentAt(e)->GetTileComponentType(), theirs) << "side " << e;
        EXPECT_EQ(offered.PlacedRecord().tileElementTypeList[e], static_cast<int>(theirs)) << "saved side " << e;
    }
    EXPECT_EQ(board().PlacedTileCount(), placed + 1);
    EXPECT_EQ(QueueSize(), queue);
    EXPECT_EQ(board().CurrentTile(), hand);  // the tile in hand is still the same
    EXPECT_EQ(board().IndicatorAt(cell), nullptr);
    EXPECT_EQ(board().PopUpPreview(), nullptr);
    EXPECT_FALSE(board().rwCamera->gameObject().ActiveSelf());
    EXPECT_TRUE(ads().IsInterAdReady());
    EXPECT_EQ(Events("rw_tile_offer_claimed"), 1);
    EXPECT_GE(Events("score_spawned_transaction"), 1);  // it scores like a placement

    reward.OnReward();  // a late second answer grants nothing
    reward.OnRewardFailed();
    Frame();
    EXPECT_EQ(board().PlacedTileCount(), placed + 1);
    EXPECT_EQ(Events("rw_tile_offer_claimed"), 1);
    EXPECT_EQ(Events("tile_offer_failed_or_skipped"), 0);
}

// The tile in hand lay on a cell when the offer opened; after the offered
// tile lands, a touch on that same cell brings it back with its place button.
TEST_F(TileOffer, AfterAnOfferTheCellChosenBeforeIsPickedAgainWithItsPlaceButton) {
    const GridIndex chosen{-1, 0};  // next to the start tile, away from the roads
    TouchCell(chosen);
    ASSERT_TRUE(board().IsCurrentTileActive());
    OfferAndWatch(cell).OnReward();
    RunFor(1.0f);  // the camera brings the new free cells into view
    ASSERT_NE(board().TileAt(cell), nullptr);
    EXPECT_FALSE(board().IsCurrentTileActive());
    EXPECT_FALSE(ui().IsPlaceButtonShown());
    TouchCell(chosen);
    Frame();
    EXPECT_TRUE(board().IsCurrentTileActive());
    EXPECT_TRUE(ui().IsPlaceButtonShown());
    PressPlace();
    EXPECT_NE(board().TileAt(chosen), nullptr);
}

// Two roads and two rivers around the cell: the offer keeps each where it meets its own kind.
TEST_F(TileOffer, OfferWithRoadsAndRiversOnSeveralSidesStillFitsWhenPlaced) {
    int roads = 1, rivers = 1;  // the fixture's two neighbours
    for (int e = 0; e < 6 && (roads < 2 || rivers < 2); ++e) {
        const GridIndex n = HexagonHelper::Neighbour(cell, e);
        if (board().TileAt(n)) continue;
        const int kind = roads < 2 ? 4 : 5;
        (kind == 4 ? roads : rivers)++;
        PutTile(n, Kinds({kind, kind, kind, kind, kind, kind}));
    }
    HandTile(Kinds({1, 1, 1, 1, 1, 1}));
    OfferAndWatch(cell).OnReward();
    Frame();
    const game::board::Tile* offered = board().TileAt(cell);
    ASSERT_NE(offered, nullptr);
    for (int e = 0; e < 6; ++e) {
        const GridIndex n = HexagonHelper::Neighbour(cell, e);
        if (const game::board::Tile* neighbour = board().TileAt(n)) {
            EXPECT_EQ(offered->ComponentAt(e)->GetTileComponentType(),
                      neighbour->ComponentAt(HexagonHelper::ElementFacing(n, cell))->GetTileComponentType())
                << "side " << e;
        }
    }
}

TEST_F(TileOffer, EveryOtherEndLeavesTheBoardAsItWas) {
    struct Case {
        const char* name;
        int failedEvents;
    };
    const size_t placed = board().PlacedTileCount();
    for (const Case& c : {Case{"failed", 1}, Case{"skipped", 1}, Case{"closed", 0}, Case{"closed, then a late result", 0}}) {
        SCOPED_TRACE(c.name);
        analytics->calls.clear();
        ads().StopInterAdTimer();
        const std::string name = c.name;
        if (name == "failed" || name == "skipped") {
            game::IAdReward& reward = OfferAndWatch(cell);
            name == "failed" ? reward.OnRewardFailed() : reward.OnRewardSkipped();
        } else {
            TapCell(cell);
            ASSERT_NE(Popup(), nullptr);
            Popup()->extraCloseButton1->Click();
            if (name != "closed") {
                // A reward for an offer already closed (as if its video ended late).
                game::board::TileManagerAdReward late(board(), "Tile Offer");
                late.OnReward();
            }
        }
        Frame();
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(board().PlacedTileCount(), placed);
        EXPECT_EQ(board().PopUpPreview(), nullptr);
        EXPECT_FALSE(board().rwCamera->gameObject().ActiveSelf());
        EXPECT_TRUE(ads().IsInterAdReady());
        EXPECT_EQ(Events("tile_offer_failed_or_skipped"), c.failedEvents);
        EXPECT_EQ(Events("rw_tile_offer_claimed"), 0);
    }
}

TEST_F(TileOffer, RefreshRollsOnlyTheSidesWithoutANeighbour) {
    TapCell(cell);
    ASSERT_NE(Popup(), nullptr);
    int facing = -1;  // the side of the cell towards the road tile at (0, 1)
    for (int e = 0; e < 6; ++e)
        if (HexagonHelper::Neighbour(cell, e) == GridIndex{0, 1}) facing = e;
    ASSERT_GE(facing, 0);
    std::vector<game::board::TileComponentTypes> rolls;
    for (int i = 0; i < 6; ++i) {
        Popup()->Refresh();
        RunFor(0.6f);  // shrink, new roll, the button free again
        game::board::Tile* preview = board().PopUpPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->ComponentAt(facing)->GetTileComponentType(), game::board::TileComponentType::Road);
        game::board::TileComponentTypes kinds{};
        for (int e = 0; e < 6; ++e) kinds[e] = preview->ComponentAt(e)->GetTileComponentType();
        rolls.push_back(kinds);
    }
    EXPECT_NE(rolls.front(), rolls.back());  // the open sides do change
}

}  // namespace
