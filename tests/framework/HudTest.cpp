// The heads-up display in the real game scene: its buttons raise the
// display's events, flashes close themselves, the bonus badge and the
// game-end panel show what the board and the score say.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "board/TileManager.h"
#include "content/BoardContent.h"
#include "content/CountUpLabel.h"
#include "content/Scenes.h"
#include "engine/Canvas.h"
#include "engine/UiButton.h"
#include "framework/BaseGameManager.h"
#include "board/GameManager.h"
#include "board/UIManager.h"
#include "framework/PopupManager.h"
#include "monetization/AdsManager.h"
#include "monetization/Banner.h"
#include "monetization/JsonRemoteConfig.h"
#include "engine/UiImage.h"
#include "monetization/MonetizationFixture.h"

namespace {

using brenvo_core::Singleton;
using game::UIManager;

// Counts how often its object is activated.
class EnableCounter : public engine::Component {
public:
    // Activating an object that is already active does not add to the count, so it tells a real
    // change of state from a repeated call.
    void OnEnable() override { ++count; }
    int count = 0;
};

class HudTest : public frameworktest::GameSceneFixture {
protected:
    HudTest() {
        // Set before the scene loads, because the board decides from it at start-up whether the
        // replay button is shown.
        content::BoardValues().completeTutorial = true;
        LoadGameScene();
    }

    void Advance(float seconds) { engine.RunFor(seconds, 0.1f); }
    game::board::TileManager& board() { return *engine::FindObjectOfType<game::board::TileManager>(); }
    int QueueLength() { return static_cast<int>(board().TileOrderHolder()->OrderedTiles.size()); }

    // Activates the object and every parent, as a panel being open would.
    static void Reveal(engine::GameObject& object) {
        // A button on a closed panel is inactive through its parents, so activating the button
        // alone would not be enough.
        for (engine::Transform* t = &object.transform(); t; t = t->Parent()) t->gameObject().SetActive(true);
    }
};

// Each case pairs a button with the event it must raise. Two pairs of buttons share an event: both
// exits of the replay warning, and replay confirm with play again. The lambdas return auto& so
// that the handler is added to the display's own event and not to a copy.
TEST_F(HudTest, EveryButtonRaisesItsEvent) {
    using Pick = std::function<engine::Ref<engine::UiButton>(UIManager&)>;
    using EventOf = std::function<engine::Event<>&(UIManager&)>;
    const struct {
        const char* name;
        Pick button;
        EventOf event;
    } cases[] = {
        {"place", [](UIManager& u) { return u.placeTileButton; }, [](UIManager& u) -> auto& { return u.OnPlaceButtonClicked; }},
        {"replay warning", [](UIManager& u) { return u.replayWarningButton; },
         [](UIManager& u) -> auto& { return u.OnReplayWarningButtonClicked; }},
        {"replay exit 1", [](UIManager& u) { return u.replayWarningExitButton1; },
         [](UIManager& u) -> auto& { return u.OnReplayWarningExitClicked; }},
        {"replay exit 2", [](UIManager& u) { return u.replayWarningExitButton2; },
         [](UIManager& u) -> auto& { return u.OnReplayWarningExitClicked; }},
        {"game end close", [](UIManager& u) { return u.gameEndCloseButton; },
         [](UIManager& u) -> auto& { return u.OnEndGameCloseButtonClicked; }},
        {"next level", [](UIManager& u) { return u.nextLevelButton; }, [](UIManager& u) -> auto& { return u.OnNextButtonClicked; }},
        {"restart level", [](UIManager& u) { return u.restartButton; },
         [](UIManager& u) -> auto& { return u.OnRestartButtonClicked; }},
        {"settings", [](UIManager& u) { return u.settingsButton; }, [](UIManager& u) -> auto& { return u.OnAnotherUI; }},
        {"replay confirm", [](UIManager& u) { return u.replayButton; }, [](UIManager& u) -> auto& { return u.OnReplayButtonClicked; }},
        {"play again", [](UIManager& u) { return u.endGamePlayButton; },
         [](UIManager& u) -> auto& { return u.OnReplayButtonClicked; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<engine::UiButton> button = c.button(ui());
        ASSERT_TRUE(button);
        int raised = 0;
        const engine::HandlerId id = c.event(ui()).Add([&](const void* sender, const engine::EventArgs&) {
            EXPECT_EQ(sender, &ui());
            ++raised;
        });
        Reveal(button->gameObject());
        button->Click();
        EXPECT_EQ(raised, 1);
        // The handler refers to this pass's raised counter, and a later case may use the same
        // event, so it must be gone before the counter is.
        c.event(ui()).Remove(id);
    }
}

TEST_F(HudTest, FingerOnThePlaceButtonPlacesThroughTheEvent) {
    int presses = 0;
    ui().OnPlaceButtonClicked.Add([&](const void*, const engine::EventArgs&) { ++presses; });
    // The button has to be active before its rectangle can take a touch.
    ui().ShowPlaceButton();
    const engine::Vec2 at = ui().placeTileButton->GetComponent<engine::UiImage>()->ScreenRect().Center();
    EXPECT_TRUE(engine::Canvas::IsPointerOverUI(at));

    // A press is a finger that goes down and comes up at the same point, with a frame after each
    // phase so that the input is handled. The whole gesture must count as one press, not two.
    engine.Input().Submit({0, engine::FingerPhase::Began, at});
    engine.RunFrame(0.05f);
    engine.Input().Submit({0, engine::FingerPhase::Ended, at});
    engine.RunFrame(0.05f);
    EXPECT_EQ(presses, 1);
}

TEST_F(HudTest, FeedbackOverTheBoardLetsItsTouchesThroughButPanelsDoNot) {
    // The middle of the screen stands for a touch on the board. Panels are tested here, while each
    // overlay is tested at its own centre.
    const engine::Vec2 boardCentre(engine.GetScreen().width * 0.5f, engine.GetScreen().height * 0.5f);
    ui().ShowTutorialText("hint");
    ui().ShowQuestTutorialObj();
    ui().ShowPlusTile(2, true);
    ui().OpenRedImage();
    ui().OpenGreenImage();
    Advance(0.4f);  // the quest badge has grown in
    // All the feedback is up at the same time, so a point passes only if nothing lying over it
    // takes touches, not just the overlay named in the trace.
    for (engine::GameObject* overlay : {ui().tutorialTextObject.Get(), ui().questTutorialObj.Get(),
                                        ui().questCompleted.Get(), &ui().redImage->gameObject()}) {
        SCOPED_TRACE(overlay->Name());
        const engine::Vec2 at = overlay->GetComponent<engine::UiElement>()->ScreenRect().Center();
        EXPECT_FALSE(engine::Canvas::IsPointerOverUI(at));
    }

    ui().replayWarningButton->Click();
    EXPECT_TRUE(engine::Canvas::IsPointerOverUI(boardCentre));
    // The replay panel is closed first, so that the next check can be met only by the game-end
    // panel.
    ui().replayWarningExitButton1->Click();
    ui().ShowGameEndUI();
    EXPECT_TRUE(engine::Canvas::IsPointerOverUI(boardCentre));
}

// The banner's frame is a bar one can see (where the banner goes, and what
// shows while none has loaded); its remote switch takes it away.
TEST_F(HudTest, BannerFrameShowsUnlessItsRemoteSwitchIsOff) {
    // Looked up anew on each call, because loading the scene again replaces the frame.
    auto frame = [&] { return engine::FindObjectOfType<game::Banner>(); };
    ASSERT_TRUE(frame());
    EXPECT_TRUE(frame()->gameObject().ActiveInHierarchy());
    EXPECT_GT(frame()->gameObject().GetComponent<engine::UiImage>()->color.a, 0.9f);

    // The switch is put in place before the scene is loaded again, as the frame from the first
    // load is already showing. The configuration is static, so it is set back to null at the end.
    brenvo_core::PublisherExtension::UseRemoteConfig(
        sdk::JsonRemoteConfig::Parse(R"({"mt_enable_banner_canvas": false})", "test"));
    engine.Scenes().LoadScene(content::kGameScene);
    Advance(0.2f);
    EXPECT_FALSE(frame());  // inactive objects are not found
    brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);
}

TEST_F(HudTest, ReplayPanelOpensAndClosesFromItsButtons) {
    ui().replayWarningButton->Click();
    EXPECT_TRUE(ui().replayPanel->ActiveSelf());
    ui().replayWarningExitButton1->Click();
    EXPECT_FALSE(ui().replayPanel->ActiveSelf());
    ui().replayWarningButton->Click();
    ui().replayWarningExitButton2->Click();  // a touch beside the dialog
    EXPECT_FALSE(ui().replayPanel->ActiveSelf());
}

// Each open sets its own close one second later, and a new open does not cancel the closes already
// waiting. A flash opened again can therefore go out early, and the steps below follow that on a
// clock that starts at the first open.
TEST_F(HudTest, FlashClosesOneSecondAfterEachOpen) {
    using Open = void (UIManager::*)();
    using IsOpen = bool (UIManager::*)() const;
    const struct {
        const char* name;
        Open open;
        IsOpen isOpen;
    } cases[] = {
        {"red", &UIManager::OpenRedImage, &UIManager::IsRedImageOpen},
        {"green", &UIManager::OpenGreenImage, &UIManager::IsGreenImageOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UIManager& u = ui();
        (u.*c.open)();
        Advance(0.5f);
        (u.*c.open)();  // its own close comes at 1.5 s
        // The clock is at 0.9 s, just before the first close.
        Advance(0.4f);
        EXPECT_TRUE((u.*c.isOpen)());
        Advance(0.2f);
        EXPECT_FALSE((u.*c.isOpen)());  // the first open's close, at 1 s

        (u.*c.open)();  // at 1.1 s: the second open's close is still due
        // Now at 1.6 s: the close set at 0.5 s came at 1.5 s and ended the flash opened at 1.1 s,
        // whose own close is due at 2.1 s.
        Advance(0.5f);
        EXPECT_FALSE((u.*c.isOpen)());
        Advance(1.0f);  // let the last close pass before the next case
    }
}

TEST_F(HudTest, PlaceAndReplayButtonsChangeOnlyWithTheirState) {
    auto& placeEnables = ui().placeTileButton->gameObject().AddComponent<EnableCounter>();
    ui().ShowPlaceButton();
    ui().ShowPlaceButton();
    // The second call finds the button already shown and does not activate it again.
    EXPECT_EQ(placeEnables.count, 1);
    EXPECT_TRUE(ui().IsPlaceButtonShown());
    ui().HidePlaceButton();
    EXPECT_FALSE(ui().placeTileButton->gameObject().ActiveSelf());

    auto& replayEnables = ui().replayWarningButton->gameObject().AddComponent<EnableCounter>();
    ASSERT_TRUE(ui().IsReplayButtonShown());  // shown by the board, whose tutorial is complete
    // The button is already active when the counter is added, which may itself count as an
    // activation, so the test compares with this value and not with zero.
    const int before = replayEnables.count;
    // Of these four calls only the first hide and the last show change anything, which makes one
    // new activation.
    ui().ShowReplayButton();
    ui().HideReplayButton();
    ui().HideReplayButton();
    ui().ShowReplayButton();
    EXPECT_EQ(replayEnables.count, before + 1);
}

TEST_F(HudTest, GameEndPanelComparesTheScoreWithTheSavedHighScore) {
    // Above, equal to and below the saved 100. An equal score is not a new record: it keeps the
    // ordinary label and shows the saved value.
    const struct {
        int gameScore;
        int highScore;
        const char* label;
        const char* highText;
    } cases[] = {
        {120, 100, "有高分:", "120"},
        {100, 100, "HIGH SCORE:", "100"},
        {40, 100, "HIGH SCORE:", "100"},
    };
    auto* gm = Singleton::Get<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameScore);
        gm->ScoreManager()->SetScore(c.gameScore);
        gm->ActiveSaveData().highScore = c.highScore;
        // Closed before each case, so that the panel seen open afterwards was opened by this case.
        ui().gameEndUI->SetActive(false);
        ui().ShowGameEndUI();
        EXPECT_TRUE(ui().gameEndUI->ActiveSelf());
        EXPECT_EQ(ui().highScoreLabel->text, c.label);
        EXPECT_EQ(ui().highScoreText->text, c.highText);
        EXPECT_EQ(ui().currentScoreText->text, std::to_string(c.gameScore));
        EXPECT_EQ(gm->ActiveSaveData().highScore, c.highScore);  // the board updates it, not the panel
    }
}

TEST_F(HudTest, ReplayReportsTheTilesLeftInTheQueue) {
    ui().FireOnReplayButtonClicked();
    // The length is taken once and each pass removes one tile, which empties the queue. The status
    // sent with the event follows from it: midGame with 50 tiles left, endGame with none.
    for (int left = QueueLength(); left > 0; --left) board().TileOrderHolder()->RemoveOrderedTile();
    ui().FireOnReplayButtonClicked();

    const std::vector<std::string> sent = EventsNamed("replay_button_pressed");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("{remaining_tile=50,status=midGame}"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("{remaining_tile=0,status=endGame}"), std::string::npos) << sent[1];
    // Replay marks the level as ended; the first placement afterwards clears the mark.
    EXPECT_TRUE(ui().IsLevelEnd);
}

TEST_F(HudTest, OnlyTheFirstPlacementAfterAStartStartsTheLevel) {
    int started = 0;
    ui().OnLevelStarted.Add([&](const void*, const engine::EventArgs&) { ++started; });
    // The first call raises OnLevelStarted and clears IsLevelEnd. The second finds the level
    // running and does not raise it again.
    ui().FireOnPlaceButtonClicked();
    ui().FireOnPlaceButtonClicked();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(ui().IsLevelEnd);
}

TEST_F(HudTest, SecondBonusWithinTheBadgeTimeShowsNoBadgeOfItsOwn) {
    ui().ShowPlusTile(3, false);
    // A text the game would not write itself, so any later update of the counter can be seen.
    ui().tileCountText->text = "stale";
    Advance(1.0f);
    // At 1.0 s the first badge is still up, so this bonus is dropped: the text stays "+3" and the
    // time is not extended.
    ui().ShowPlusTile(5, false);
    EXPECT_EQ(ui().plusTileText->text, "+3");
    EXPECT_TRUE(ui().plusTileObj->ActiveSelf());

    Advance(1.2f);  // 2.2 s after the first
    EXPECT_FALSE(ui().plusTileObj->ActiveSelf());
    EXPECT_FALSE(ui().IsPlusTileShown());
    EXPECT_EQ(ui().tileCountText->text, std::to_string(QueueLength()));

    ui().tileCountText->text = "stale";
    // The clock reaches 3.7 s. A close set by the dropped bonus would have come at 3.1 s and
    // written the queue length over "stale".
    Advance(1.5f);  // past 2.1 s after the dropped one
    EXPECT_EQ(ui().tileCountText->text, "stale");
}

TEST_F(HudTest, GameEndRewardAddsTenTilesAndClosesThePanel) {
    const int before = QueueLength();
    ui().ShowGameEndUI();
    int closed = 0;
    ui().OnEndGameCloseButtonClicked.Add([&](const void*, const engine::EventArgs&) { ++closed; });

    // Called directly, without a video, to test what the reward does by itself: it adds the tiles,
    // closes the panel, raises the close event once, shows the badge and sends its analytics
    // event.
    ui().OnGameEndRewardedCompleted();

    EXPECT_EQ(QueueLength(), before + UIManager::GameEndRewardTiles);
    EXPECT_FALSE(ui().gameEndUI->ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ui().plusTileText->text, "+10");
    EXPECT_EQ(EventsNamed("rw_game_end_tiles_claimed").size(), 1u);
}

// The score label shows the numbers on the way to a higher score, never a
// jump, and lands on it; a lower score or a word is shown at once.
TEST_F(HudTest, ScoreCountsUpToEachNewValue) {
    engine::UiText& label = *ui().gameScoreText;
    // The steps build on each other. From 0 to 100 and from 40 to 1040 the score rises and is
    // counted; 40 is lower than 100, so it appears at once, as do the dash and the 7 after it.
    const struct {
        const char* text;
        bool counts;
    } steps[] = {{"100", true}, {"40", false}, {"1040", true}, {"—", false}, {"7", false}};
    ui().SetGameScoreText("0");
    Advance(0.2f);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        ui().SetGameScoreText(step.text);
        // One short frame is enough to tell the two apart: a counted value is still on its way,
        // while one set directly is already there.
        engine.RunFrame(1.0f / 60);
        if (step.counts) {
            EXPECT_NE(label.text, step.text) << "counting, not jumping";
        } else {
            EXPECT_EQ(label.text, step.text);
        }
        // Waits slightly longer than the count takes, so every step ends on its exact text and the
        // next one starts from a settled label.
        Advance(content::CountUpLabel::kSeconds + 0.1f);
        EXPECT_EQ(label.text, step.text);
    }
}

TEST_F(HudTest, LevelLabelCountsFromOne) {
    EXPECT_EQ(ui().LevelNumberText(), ui().prefixLevelText + "1");  // a fresh save holds level number 0
    EXPECT_EQ(ui().GameScoreText(), "0");
    EXPECT_TRUE(ui().InGameUIShown());
    EXPECT_FALSE(ui().gameEndUI->ActiveSelf());
}

TEST_F(HudTest, SettingsWithoutAPanelIsReportedAfterItsEvent) {
    int otherScreens = 0;
    ui().OnAnotherUI.Add([&](const void*, const engine::EventArgs&) { ++otherScreens; });
    ui().settings = nullptr;  // a scene laid out without the panel
    try {
        ui().OpenSettings();
        FAIL() << "no settings panel in the scene";
    } catch (const brenvo_core::ArgumentNullError& e) {
        EXPECT_STREQ(e.what(), "Settings doesn't in the ui and inspector");
    }
    // The analytics event goes out before the panel is looked for, so it is recorded although the
    // call throws. OnAnotherUI would come after that check and is not raised.
    EXPECT_EQ(EventsNamed("settings_button_clicked").size(), 1u);
    EXPECT_EQ(otherScreens, 0);
}

TEST_F(HudTest, TutorialCompleteTextShowsOnceAndHidesAfterFourSeconds) {
    // The board's flag allows one showing. ShowTutorialCompleteText clears it, so a second call
    // does nothing until the flag is set again.
    board().CanShowTutorialCompleteText = true;
    ui().ShowTutorialCompleteText();
    EXPECT_EQ(ui().tutorialText->text, UIManager::TutorialCompleteText);
    EXPECT_TRUE(ui().tutorialTextObject->ActiveSelf());
    EXPECT_FALSE(board().CanShowTutorialCompleteText);
    Advance(4.1f);
    EXPECT_FALSE(ui().tutorialTextObject->ActiveSelf());
    // Then the how-to-play card, once per install.
    auto* popups = brenvo_core::PopupManager::Instance();
    ASSERT_TRUE(popups);
    ASSERT_EQ(popups->ActivePopups().size(), 1u);
    // Searching backwards from position 0 finds only a match at the very start, so this tests for
    // a prefix and lets the object's name carry a suffix.
    EXPECT_EQ(popups->ActivePopups()[0]->gameObject().Name().rfind("LessonMenu", 0), 0u);
    // The offer is noted in the preferences, not in the board's flag. That is why setting the flag
    // again below brings back the text but not the card.
    EXPECT_EQ(engine.Preferences().GetInt(UIManager::LessonOfferedKey), 1);
    popups->CloseLessonPopup();
    Advance(1.0f);

    ui().ShowTutorialCompleteText();  // the flag is spent
    EXPECT_FALSE(ui().tutorialTextObject->ActiveSelf());
    board().CanShowTutorialCompleteText = true;  // a later tutorial's end: the card is not offered again
    ui().ShowTutorialCompleteText();
    // The same wait after which the card appeared the first time, so an empty popup list means it
    // was not offered, not that it is still to come.
    Advance(4.1f);
    EXPECT_TRUE(popups->ActivePopups().empty());
}

TEST_F(HudTest, LevelObjectEndsItsLevelThroughTheDisplay) {
    auto* level = Singleton::Get<game::GameManager>()->LevelManager()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    std::vector<std::string> journal;
    ui().OnWinCase.Add([&](const void*, const engine::EventArgs&) { journal.push_back("win"); });
    ui().OnFailCase.Add([&](const void*, const engine::EventArgs&) { journal.push_back("fail"); });

    // The level object only fires; the display raises the event and switches the panels. Win, game
    // over and the in-game display replace one another, so each step also checks that the one
    // before has closed.
    level->FireLevelWinCase();
    EXPECT_TRUE(ui().winPanel->ActiveSelf());
    EXPECT_FALSE(ui().InGameUIShown());
    level->FireLevelFailCase();
    EXPECT_TRUE(ui().gameOverPanel->ActiveSelf());
    EXPECT_FALSE(ui().winPanel->ActiveSelf());
    ui().ShowInGameUI();
    EXPECT_TRUE(ui().InGameUIShown());
    EXPECT_FALSE(ui().gameOverPanel->ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"win", "fail"}));
}

TEST_F(HudTest, GameEndPanelDrivesTheInterstitialTimerAndTheRewardedVideo) {
    scene().CreateObject("AdsManager").AddComponent<game::AdsManager>();
    game::AdsManager* ads = game::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ads->StartInterAdTimer();

    ui().ShowGameEndUI();
    EXPECT_FALSE(ads->IsInterAdReady());  // no interstitial over the end screen
    // The click leaves a pending reward with the ads manager. The test then plays the part of the
    // video and calls the outcome on it.
    ui().gameEndRewardedButton->Click();
    game::IAdReward* reward = ads->CurrentAdReward();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetRewardName(), "Game End");

    // A skipped video gives nothing and leaves the panel open, so the player can still choose. The
    // same reward object is then completed, to compare the two outcomes.
    reward->OnRewardSkipped();
    EXPECT_TRUE(ui().gameEndUI->ActiveSelf());
    EXPECT_EQ(EventsNamed("game_end_tiles_failed_or_skipped").size(), 1u);
    const int before = QueueLength();
    // The text before the reward. The queue grows at once but the label waits for the badge: it is
    // unchanged after 2.0 s and updated after 2.2 s.
    const std::string shown = ui().tileCountText->text;
    reward->OnReward();
    EXPECT_FALSE(ui().gameEndUI->ActiveSelf());
    EXPECT_EQ(QueueLength(), before + UIManager::GameEndRewardTiles);
    EXPECT_TRUE(ads->IsInterAdReady());
    EXPECT_EQ(EventsNamed("rw_game_end_tiles_claimed").size(), 1u);
    // The counter moves when the "+10" badge goes, 2.1 s later.
    EXPECT_EQ(ui().plusTileText->text, "+10");
    Advance(2.0f);
    EXPECT_EQ(ui().tileCountText->text, shown);
    Advance(0.2f);
    EXPECT_EQ(ui().tileCountText->text, std::to_string(before + UIManager::GameEndRewardTiles));
    EXPECT_FALSE(ui().IsPlusTileShown());

    // No video to play: the button says so.
    ui().ShowGameEndUI();
    Advance(0.1f);
    EXPECT_FALSE(ui().gameEndRewardedButton->IsInteractable());
}

TEST_F(HudTest, AdvertisementManagerKeepsItsFirstInstanceAcrossScenes) {
    scene().CreateObject("AdsManager").AddComponent<game::AdsManager>();
    game::AdsManager* first = game::AdsManager::Instance();
    // Held by Ref and not by a plain pointer, because the object destroys itself and the Ref then
    // tests false.
    engine::Ref<game::AdsManager> second = &scene().CreateObject("AdsManager").AddComponent<game::AdsManager>();
    Advance(0.1f);
    EXPECT_EQ(game::AdsManager::Instance(), first);
    EXPECT_FALSE(second);  // removed itself

    // The first instance must survive the loading of a scene, which replaces ordinary scene
    // objects, and must still be found by a search of the engine.
    engine.Scenes().LoadScene(content::kGameScene);  // a restart's new game scene
    Advance(0.1f);
    EXPECT_EQ(game::AdsManager::Instance(), first);
    EXPECT_NE(engine.FindObjectOfType<game::AdsManager>(), nullptr);
}

// Built on the plain framework fixture, because the real game scene would supply the fader.
class HudWithoutFaderTest : public frameworktest::FrameworkFixture {};

TEST_F(HudWithoutFaderTest, DisplayCannotStartWithoutItsFader) {
    scene().CreateObject("UIManager").AddComponent<UIManager>();
    try {
        // The lookup initializes the display, so the error comes out of Get and not out of
        // AddComponent above.
        Singleton::Get<UIManager>();
        FAIL() << "started without a fader";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fader not found! From UIManager!");
    }
}

}  // namespace
