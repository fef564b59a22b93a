// The guided first game in the real game scene, played by touch: the prepared
// board and queue, each step's hint, target and locks, the one-step quests,
// the save when it ends, and starting again after quitting half way.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/LocalDiskSaveManager.h"
#include "board/QuestObjectiveUI.h"
#include "engine/MeshRenderer.h"
#include "monetization/AdsManager.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/JsonlAnalytics.h"
#include "monetization/PublisherEvents.h"
#include "monetization/PublisherExtension.h"

namespace boardtest {
namespace {

using game::board::Quest;

// Remote values in place before the board fixture starts the scene.
struct Remote {
    explicit Remote(const std::string& json) {
        if (!json.empty())
            brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(json, "test"));
    }
    ~Remote() { brenvo_core::PublisherExtension::UseRemoteConfig(nullptr); }
};

class TutorialBase : private Remote, public BoardFixture {
protected:
    explicit TutorialBase(const std::string& remote = "") : Remote(remote), BoardFixture(false) {}

    std::string Hint() { return ui().tutorialText->gameObject().ActiveSelf() ? ui().tutorialText->text : ""; }
    bool PlaceArrowShown() { return ui().placeButtonArrow->ActiveSelf(); }
    GridIndex Target() { return board().TutorialIndicator()->Cell(); }
    size_t QueueSize() { return board().TileOrderHolder()->OrderedTiles.size(); }
    // Touches the marked cell, turns while the hint asks for it, presses place.
    void FollowHint() {
        TouchCell(Target());
        for (int i = 0; i < 6 && !PlaceArrowShown(); ++i) {
            Tap();
            RunFor(0.25f);
        }
        ASSERT_TRUE(PlaceArrowShown()) << Hint();
        PressPlace();
    }
    void TouchBoard() { TouchCell({4, 4}); }
};

class Tutorial : public TutorialBase {};

TEST_F(Tutorial, FirstStartBuildsVariantOneAndPointsAtItsFirstCell) {
    EXPECT_FALSE(board().IsTutorialComplete());
    EXPECT_EQ(board().CurrentTutorialCount(), 0);
    // The prepared board instead of the start tile: an empty tile at (0, 0) and a grove.
    EXPECT_EQ(board().PlacedTileCount(), 2u);
    EXPECT_EQ(board().TileAt({1, -1})->ComponentTypes(), Kinds({2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(board().TileAt({0, 0})->ComponentTypes(), Kinds({0, 0, 0, 0, 0, 0}));
    // The variant's four queue tiles, then random ones up to 30; the first ten without road or water.
    auto& queue = board().TileOrderHolder()->OrderedTiles;
    ASSERT_EQ(queue.size(), 30u);
    EXPECT_EQ(queue[0]->ComponentTypes(), Kinds({1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(queue[3]->ComponentTypes(), Kinds({1, 1, 3, 2, 1, 1}));
    for (size_t i = 4; i < 10; ++i) EXPECT_FALSE(queue[i]->HasRoad() || queue[i]->HasWater()) << i;

    EXPECT_EQ(Hint(), TileManager::TutorialCellText);
    EXPECT_EQ(Target(), (GridIndex{0, -1}));
    ASSERT_NE(board().TutorialArrow(), nullptr);
    EXPECT_EQ(board().TutorialArrow()->GetComponent<engine::MeshRenderer>()->Mesh(), "tutorial_arrow");
    EXPECT_TRUE(board().tutorialHexHolo->ActiveSelf());
    EXPECT_FALSE(ui().IsReplayButtonShown());
    EXPECT_FALSE(ui().IsPlaceButtonShown());
    EXPECT_FALSE(board().CanRotate());
}

TEST_F(Tutorial, StepZeroShowsThePlaceButtonOnlyOnTheTarget) {
    TouchCell({-1, 0});
    EXPECT_FALSE(ui().IsPlaceButtonShown());
    EXPECT_EQ(Hint(), TileManager::TutorialCellText);
    EXPECT_NE(board().TutorialArrow(), nullptr);

    TouchCell({0, -1});
    EXPECT_TRUE(ui().IsPlaceButtonShown());
    EXPECT_TRUE(PlaceArrowShown());
    EXPECT_EQ(Hint(), TileManager::TutorialPlaceText);
    EXPECT_EQ(board().TutorialArrow(), nullptr);
    Tap();  // turning is locked in this step
    EXPECT_FALSE(board().IsRotating());
}

TEST_F(Tutorial, StepOneWantsTwoTurnsOnItsCell) {
    FollowHint();
    ASSERT_EQ(board().CurrentTutorialCount(), 1);
    EXPECT_EQ(Target(), (GridIndex{1, 0}));
    TouchCell({1, 0});
    EXPECT_EQ(Hint(), TileManager::TutorialTurnText);
    EXPECT_FALSE(ui().IsPlaceButtonShown());
    EXPECT_TRUE(board().tutorialRotate->ActiveSelf());

    Tap();
    RunFor(0.25f);  // yaw 60: still the turning hint
    EXPECT_EQ(Hint(), TileManager::TutorialTurnText);
    EXPECT_FALSE(ui().IsPlaceButtonShown());

    Tap();
    RunFor(0.25f);  // yaw 120
    EXPECT_EQ(Hint(), TileManager::TutorialPlaceText);
    EXPECT_TRUE(ui().IsPlaceButtonShown());
    EXPECT_TRUE(PlaceArrowShown());
    EXPECT_FALSE(board().tutorialRotate->ActiveSelf());
}

// Steps 2 (the quest explanation) and 4 (after the first quest) end on a touch or by themselves.
class TutorialExplanations : public TutorialBase, public ::testing::WithParamInterface<bool> {};

TEST_P(TutorialExplanations, EndOnATouchOrByThemselves) {
    const bool byTouch = GetParam();
    FollowHint();
    FollowHint();
    ASSERT_EQ(board().CurrentTutorialCount(), 2);
    EXPECT_EQ(Hint(), TileManager::TutorialQuestText);
    EXPECT_TRUE(ui().questTutorialObj->ActiveSelf());
    Quest* farm = board().QuestOf(TileComponentType::Farm);
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(farm->ObjectiveUI()->questCountText->text, "0/1");
    PressPlace();  // placing is locked
    EXPECT_EQ(board().CurrentTutorialCount(), 2);
    if (byTouch) {
        TouchBoard();
    } else {
        RunFor(3.1f);  // the explanation's own timer
    }
    ASSERT_EQ(board().CurrentTutorialCount(), 3);
    EXPECT_EQ(Hint(), TileManager::TutorialCellTaskText);

    const size_t queueBefore = QueueSize();
    FollowHint();  // one turn, and the farm edge meets the farm of step 1's tile
    EXPECT_EQ(board().QuestOf(TileComponentType::Farm), nullptr);
    EXPECT_EQ(QueueSize(), queueBefore - 1 + 10);
    ASSERT_EQ(board().CurrentTutorialCount(), 4);
    EXPECT_NE(board().QuestOf(TileComponentType::Forest), nullptr);
    if (byTouch) {
        TouchBoard();
    } else {
        RunFor(3.4f);  // the quest-complete badge shrinks away
    }
    EXPECT_EQ(board().CurrentTutorialCount(), 5);
    EXPECT_EQ(Target(), (GridIndex{2, -2}));
}

// The explanation's 3 s timer belongs to step 2: when a touch ended step 2
// and the player reached step 4 within the 3 s, it ends nothing there.
TEST_F(Tutorial, TheExplanationsTimerLeavesStepFourToTheBadge) {
    FollowHint();
    FollowHint();
    ASSERT_EQ(board().CurrentTutorialCount(), 2);
    const double explained = engine.Time().GameTime();
    TouchBoard();
    FollowHint();
    ASSERT_EQ(board().CurrentTutorialCount(), 4);
    const double left = 3.1 - (engine.Time().GameTime() - explained);
    ASSERT_GT(left, 0.0) << "step 3 took longer than the timer";
    RunFor(static_cast<float>(left));
    EXPECT_EQ(board().CurrentTutorialCount(), 4);
    RunFor(3.4f);  // the quest-complete badge shrinks away
    EXPECT_EQ(board().CurrentTutorialCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(TouchOrWait, TutorialExplanations, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Touch" : "Wait"; });

TEST_F(Tutorial, LastStepSavesTheBoardAndHandsOverToNormalPlay) {
    // The game scene holds the one manager; a board scene of its own may not.
    game::AdsManager* ads = game::AdsManager::Instance();
    if (!ads) ads = &scene().CreateObject("AdsManager").AddComponent<game::AdsManager>();
    game::AdsManager& adsManager = *ads;
    adsManager.StartInterAdTimer();
    const std::string analytics = engine::DataFolder::Path() + "/events.jsonl";
    brenvo_core::PublisherEvents::UseBackend(std::make_shared<sdk::JsonlAnalytics>(analytics));

    FollowHint();
    EXPECT_FALSE(adsManager.IsInterAdReady());  // no interstitial during the first steps
    FollowHint();
    TouchBoard();
    FollowHint();
    TouchBoard();
    ASSERT_EQ(board().CurrentTutorialCount(), 5);
    EXPECT_TRUE(game::LocalDiskSaveManager().Load().value_or(game::ActiveSaveData{}).placedTileDataList.empty());
    FollowHint();

    EXPECT_EQ(board().CurrentTutorialCount(), 6);
    EXPECT_TRUE(board().IsTutorialComplete());
    EXPECT_TRUE(board().CanRotate() && board().CanPlace());
    EXPECT_TRUE(adsManager.IsInterAdReady());
    EXPECT_TRUE(ui().IsReplayButtonShown());
    EXPECT_FALSE(board().tutorialHexHolo->ActiveSelf());
    EXPECT_TRUE(board().Quests().empty());  // both one-step quests were done
    const auto saved = game::LocalDiskSaveManager().Load();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->isTutorialComplete);
    std::vector<GridIndex> cells;
    for (const auto& tile : saved->placedTileDataList) cells.push_back({tile.tileXGrid, tile.tileYGrid});
    EXPECT_EQ(cells, (std::vector<GridIndex>{{0, 0}, {1, -1}, {0, -1}, {1, 0}, {2, 0}, {2, -2}}));
    EXPECT_EQ(saved->orderedTileDataList.size(), 30u - 4 + 20);

    // The closing text comes with the last quest's banner and stays four seconds.
    RunFor(3.5f);
    EXPECT_EQ(Hint(), game::UIManager::TutorialCompleteText);
    RunFor(4.1f);
    EXPECT_EQ(Hint(), "");
    brenvo_core::PublisherEvents::UseBackend(nullptr);
    std::ifstream in(analytics);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"tutorial_completed\""), std::string::npos);
}

TEST_F(Tutorial, QuittingHalfWayStartsTheTutorialAgain) {
    FollowHint();
    FollowHint();
    TouchBoard();
    ASSERT_EQ(board().CurrentTutorialCount(), 3);
    engine.SetFocus(false);
    board().OnApplicationQuit();
    EXPECT_TRUE(game::LocalDiskSaveManager().Load().value_or(game::ActiveSaveData{}).placedTileDataList.empty());

    const engine::Ref<TileManager> before(&board());
    engine.Scenes().LoadScene(content::kLoadingScene);
    for (int i = 0; i < 600 && (before || !engine::FindObjectOfType<TileManager>() || !board().HasStarted()); ++i)
        Frame();
    EXPECT_EQ(board().CurrentTutorialCount(), 0);
    EXPECT_EQ(board().PlacedTileCount(), 2u);
    EXPECT_TRUE(board().Quests().empty());
    EXPECT_EQ(QueueSize(), 30u);
    EXPECT_EQ(Target(), (GridIndex{0, -1}));
}

// Every variant's prepared data: each target is free and marked, and the
// placements of steps 3 and 5 complete their one-step quests.
class TutorialVariants : public TutorialBase, public ::testing::WithParamInterface<int> {
protected:
    TutorialVariants() : TutorialBase("{\"v0_show_tutorial_variant\": " + std::to_string(GetParam()) + "}") {}
};

TEST_P(TutorialVariants, EachStepsPlacementDoesWhatTheStepTeaches) {
    const int variant = GetParam();
    const std::vector<GridIndex> targets[3] = {{{0, -1}, {1, 0}, {2, 0}, {2, -2}},
                                               {{0, -1}, {1, 0}, {1, -1}, {0, -2}},
                                               {{0, -1}, {1, 0}, {-1, 1}, {-1, 0}}};
    const int fallback = variant >= 1 && variant <= 3 ? variant : 1;
    const TileComponentType firstQuest = fallback == 1 ? TileComponentType::Farm : TileComponentType::City;
    const auto& want = targets[fallback - 1];
    EXPECT_EQ(Target(), want[0]);
    FollowHint();
    EXPECT_EQ(Target(), want[1]);
    FollowHint();
    ASSERT_NE(board().QuestOf(firstQuest), nullptr);
    TouchBoard();
    EXPECT_EQ(Target(), want[2]);
    FollowHint();
    EXPECT_EQ(board().QuestOf(firstQuest), nullptr) << "step 3 makes no connection of its quest's kind";
    TouchBoard();
    EXPECT_EQ(Target(), want[3]);
    FollowHint();
    EXPECT_EQ(board().QuestOf(TileComponentType::Forest), nullptr) << "step 5 makes no forest connection";
    EXPECT_TRUE(board().IsTutorialComplete());
    const auto warnings = log.Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("v0_show_tutorial_variant") != std::string::npos; }),
              variant == fallback ? 0 : 1);
}

// On a phone, once the camera has settled, the hint box covers neither the
// cell it points at nor the "+N" badges of the quest cards.
TEST_P(TutorialVariants, TheHintNeverCoversItsTargetNorTheQuestBadges) {
    engine.GetScreen() = engine::Screen{390, 844, 160};
    auto hintRect = [&] { return ui().tutorialTextObject->GetComponent<engine::UiElement>()->ScreenRect(); };
    auto overlaps = [](const engine::UiRect& a, const engine::UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (int step = 0; step < 5; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        RunFor(1.5f);
        if (step == 2 || step == 4) {  // a quest explanation: the badges show
            for (auto* badge : scene().FindObjectsOfType<game::board::QuestObjectiveUI>()) {
                const engine::GameObject* progress = badge->questProgressObj.Get();
                if (progress && progress->ActiveInHierarchy()) {
                    EXPECT_FALSE(overlaps(progress->GetComponent<engine::UiElement>()->ScreenRect(), hintRect()));
                }
            }
            TouchBoard();
            continue;
        }
        ASSERT_TRUE(ui().tutorialTextObject->ActiveInHierarchy());
        // The cell's hexagon, two thirds of the way from its centre to a neighbour's.
        const engine::Vec2 centre = ScreenPointOf(Target());
        const float reach = glm::distance(centre, ScreenPointOf(Target() + GridIndex{0, 1})) * 0.66f;
        const engine::UiRect cell{centre - engine::Vec2(reach), centre + engine::Vec2(reach)};
        EXPECT_FALSE(overlaps(cell, hintRect())) << "cell at " << centre.x << "," << centre.y;
        FollowHint();
    }
}

INSTANTIATE_TEST_SUITE_P(OneToThreeAndOutside, TutorialVariants, ::testing::Values(1, 2, 3, 7));

class TutorialWithoutTiles : public TutorialBase {
protected:
    TutorialWithoutTiles() : TutorialBase(R"({"v0_tutorial_start_tile_count": 0})") {}
};

TEST_F(TutorialWithoutTiles, EmptyQueueEndsTheGame) {
    EXPECT_EQ(QueueSize(), 0u);
    EXPECT_EQ(board().CurrentTile(), nullptr);
    EXPECT_TRUE(ui().gameEndUI->ActiveSelf());
    TouchCell({0, -1});
    PressPlace();
    EXPECT_EQ(board().PlacedTileCount(), 2u);
}

}  // namespace
}  // namespace boardtest
