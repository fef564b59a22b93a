// Interstitials in the real game, played by touch: a due one waits for a
// natural break (no finger down, no panel, confirmation, popup or card open,
// no move under way) and then opens; it never comes over any of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "TestDataDir.h"
#include "app/Bot.h"
#include "app/GameStart.h"
#include "app/Options.h"
#include "board/FloatingScoreLabel.h"
#include "board/TileManager.h"
#include "engine/Engine.h"
#include "engine/UiButton.h"
#include "engine/UiElement.h"
#include "framework/SettingsManager.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"
#include "monetization/AdsManager.h"
#include "monetization/LocalStoreReview.h"
#include "monetization/MediationSdk.h"
#include "platform/SimulatedMediation.h"
#include "framework/PopupManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InterstitialBreaks : public ::testing::Test {
public:
    // The game with interstitials due every `threshold` seconds of play.
    void Start(float threshold, std::uint64_t seed) {
        _dir = testsupport::FreshDataDir("interstitials");
        const std::string remote = (_dir / "remote.json").string();
        std::ofstream(remote) << R"({"mt_inter_ad_trigger_time": )" << threshold << "}";
        const char* argv[] = {"hexvale", "--headless", "--skip-tutorial", "--size", "390x844"};
        app::ParseResult parsed = app::ParseOptions(5, argv);
        ASSERT_TRUE(parsed.options) << parsed.error;
        parsed.options->remoteConfig = remote;
        brenvo_core::Singleton::RemoveAll();
        std::string error;
        ASSERT_TRUE(app::StartGame(engine, *parsed.options, seed, &error)) << error;
    }
    ~InterstitialBreaks() override {
        app::EndGameServices();
        brenvo_core::Singleton::RemoveAll();
    }

    platform::SimulatedAdScreen* AdScreen() { return engine.FindObjectOfType<platform::SimulatedAdScreen>(); }
    bool InterstitialShows() {
        const auto* network = dynamic_cast<const platform::SimulatedMediation*>(sdk::Mediation::Shared().get());
        return network && network->NowShowing() == platform::SimulatedMediation::Showing::Interstitial;
    }
    game::UIManager* Ui() { return engine.FindObjectOfType<game::UIManager>(); }
    game::board::TileManager* Board() { return engine.FindObjectOfType<game::board::TileManager>(); }

    // What a player would see under an interstitial that came at the wrong moment.
    std::string WhatIsInTheWay() {
        if (!engine.Input().ActiveFingers().empty()) return "a finger is down";
        game::UIManager* ui = Ui();
        auto open = [](const engine::GameObject* o) { return o && o->ActiveInHierarchy(); };
        if (ui && open(ui->settings.Get())) return "settings panel";
        if (ui && open(ui->replayPanel.Get())) return "restart confirmation";
        if (ui && open(ui->gameEndUI.Get())) return "game-end panel";
        if (ui && open(ui->questCompleted.Get()) && ui->questCompleted->transform().LocalScale().x > 0.01f) return "quest-complete card";
        if (auto* popups = brenvo_core::PopupManager::Instance(); popups && popups->AnyPopupOpen()) return "popup";
        if (engine.FindObjectOfType<sdk::ReviewCard>()) return "review card";
        if (engine.FindObjectOfType<game::board::FloatingScoreLabel>()) return "score label";
        if (game::board::TileManager* board = Board(); board && board->HasLastIndicatorPosition) return "picked cell";
        return "";
    }

    // Runs frames (the bot first, when there is one), checking each
    // interstitial as it opens; returns the number that opened.
    int Run(float seconds, app::Bot* bot, const std::function<bool()>& until = nullptr) {
        int opened = 0;
        for (float t = 0; t < seconds; t += kFrame) {
            if (bot) bot->BeforeFrame(engine);
            const bool before = InterstitialShows();
            engine.RunFrame(kFrame);
            if (InterstitialShows() && !before) {
                ++opened;
                EXPECT_EQ(WhatIsInTheWay(), "") << "an interstitial opened at " << engine.Time().GameTime() << " s";
            }
            if (until && until()) break;
        }
        return opened;
    }
    void Tap(engine::UiButton* button) {
        ASSERT_TRUE(button);
        const auto* element = button->gameObject().GetComponent<engine::UiElement>();
        ASSERT_TRUE(element);
        const engine::Vec2 at = element->ScreenRect().Center();
        engine.Input().Submit({0, engine::FingerPhase::Began, at});
        engine.Input().Submit({0, engine::FingerPhase::Ended, at});  // on the next frame
    }

    std::filesystem::path _dir;
    engine::Engine engine;
};

// A bot at a player's pace through several due interstitials, the settings
// panel, quest cards and the review card: each opens at a break and is closed by touch.
TEST_F(InterstitialBreaks, ABotGameShowsEveryInterstitialAtABreak) {
    Start(4.0f, 7);
    app::Bot bot(24, 7);
    const int opened = Run(240.0f, &bot, [&] { return bot.Finished(); });
    EXPECT_TRUE(bot.Finished());
    EXPECT_EQ(bot.Placed(), 24);
    EXPECT_GE(opened, 4);
    std::cout << "interstitials opened: " << opened << " in " << engine.Time().GameTime() << " s of play\n";
}

// Due while the player holds something open: nothing opens until it is
// closed, and then the interstitial comes at once.
struct Hold {
    const char* what;
    void (*open)(InterstitialBreaks&);
    void (*close)(InterstitialBreaks&);
};

class InterstitialHold : public InterstitialBreaks, public ::testing::WithParamInterface<Hold> {};

TEST_P(InterstitialHold, ADueInterstitialWaitsUntilItIsClosed) {
    Start(6.0f, 3);
    app::Bot bot(1, 3);  // one placement: the break an interstitial needs
    Run(30.0f, &bot, [&] { return bot.Finished(); });
    ASSERT_TRUE(bot.Finished());
    ASSERT_FALSE(InterstitialShows());
    GetParam().open(*this);
    EXPECT_EQ(Run(12.0f, nullptr), 0);  // twice due
    game::AdsManager* ads = game::AdsManager::Instance();
    ASSERT_TRUE(ads);
    EXPECT_TRUE(ads->IsInterAdWaitingForBreak());
    GetParam().close(*this);
    EXPECT_EQ(Run(1.0f, nullptr), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, InterstitialHold,
    ::testing::Values(
        Hold{"SettingsPanel", [](InterstitialBreaks& t) { t.Tap(t.Ui()->settingsButton.Get()); },
             [](InterstitialBreaks& t) {
                 t.Tap(t.Ui()->settings->GetComponent<brenvo_core::SettingsManager>()->exitButton.Get());
             }},
        Hold{"RestartConfirmation", [](InterstitialBreaks& t) { t.Tap(t.Ui()->replayWarningButton.Get()); },
             [](InterstitialBreaks& t) { t.Tap(t.Ui()->replayWarningExitButton1.Get()); }},
        Hold{"FingerPanningTheBoard",
             [](InterstitialBreaks& t) {
                 const engine::Screen& s = t.engine.GetScreen();
                 const engine::Vec2 middle{s.width * 0.5f, s.height * 0.5f};
                 t.engine.Input().Submit({0, engine::FingerPhase::Began, middle});
                 t.engine.Input().Submit({0, engine::FingerPhase::Moved, middle + engine::Vec2(0, 120)});
             },
             [](InterstitialBreaks& t) {
                 const engine::Vec2 at = t.engine.Input().ActiveFingers().front().position;
                 t.engine.Input().Submit({0, engine::FingerPhase::Canceled, at});
             }}),
    [](const ::testing::TestParamInfo<Hold>& info) { return std::string(info.param.what); });

}  // namespace
