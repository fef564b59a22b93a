// The settings panel as a player sees it, opened by a finger on the HUD's
// settings button over the real game scene: the dimmed board, both switches,
// the sound switch slid to off by a second finger, the scheme button.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TestDataDir.h"
#include "framework/PlayerPrefsData.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/UiImage.h"
#include "framework/SettingsManager.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"
#include "platform/GameWindow.h"
#include "platform/GoldenImage.h"
#include "platform/Image.h"
#include "platform/RenderFixture.h"

namespace {

// Press and release go into separate frames, so the engine handles the press before the finger
// lifts. The call always advances the engine by two frames.
void Tap(engine::Engine& engine, const engine::Vec2& at) {
    engine.Input().Submit({0, engine::FingerPhase::Began, at});
    engine.RunFrame(1.0f / 60);
    engine.Input().Submit({0, engine::FingerPhase::Ended, at});
    engine.RunFrame(1.0f / 60);
}

engine::Vec2 CentreOf(const engine::Ref<engine::UiButton>& button) {
    return button->GetComponent<engine::UiImage>()->ScreenRect().Center();
}

TEST(SettingsPanelPicture, OpenedByTouchWithSoundSwitchedOff) {
    render_fixture::KeepGlDriverLoaded();
    const std::filesystem::path dir = testsupport::FreshDataDir("settings-picture");
    brenvo_core::Singleton::RemoveAll();
    // The flag outlives the engine, so its earlier value is kept here and put back at the end.
    const bool tutorialWasComplete = content::BoardValues().completeTutorial;
    {
        engine::Engine engine;
        engine.Random().Seed(4);
        // The engine's screen and the window below are given the same size, so finger positions
        // match the picture.
        engine.GetScreen().width = 270;
        engine.GetScreen().height = 480;
        engine.Preferences().Load(engine::DataFolder::File("preferences.json"));
        platform::GameWindow window;
        platform::WindowSettings settings;
        settings.width = 270;
        settings.height = 480;
        settings.offscreen = true;
        std::string error;
        ASSERT_TRUE(window.Open(settings, &error)) << error;

        content::BoardValues().completeTutorial = true;
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kLoadingScene);
        engine.RunFor(2.0f);  // the loading screen, then the board

        auto* ui = brenvo_core::Singleton::Get<game::UIManager>();
        ASSERT_TRUE(ui);
        // The panel has to start closed; otherwise finding it open after the tap would not show
        // that the tap opened it.
        ASSERT_FALSE(ui->settings->ActiveSelf());
        Tap(engine, CentreOf(ui->settingsButton));
        ASSERT_TRUE(ui->settings->ActiveSelf());
        auto* panel = ui->settings->GetComponent<brenvo_core::SettingsManager>();
        Tap(engine, CentreOf(panel->soundButton));
        engine.RunFor(0.5f);  // the knob slides across
        // Asks a fresh PlayerPrefsData rather than the panel, so the check covers the stored
        // setting and not just the position of the knob.
        EXPECT_TRUE(game::PlayerPrefsData{}.SoundDisabled());

        platform::Image image;
        const std::string shot = (dir / "settings.png").string();
        // The picture goes through a PNG file and is read back, so the comparison sees what the
        // window's own screenshot path writes.
        ASSERT_TRUE(window.SaveScreenshot(engine, shot, &error)) << error;
        ASSERT_TRUE(platform::Image::LoadPng(shot, image, &error)) << error;
        golden::ExpectMatches(image, std::filesystem::path(HEXVALE_GOLDEN_DIR) / "settings_panel.png");
        engine.Quit();
    }
    content::BoardValues().completeTutorial = tutorialWasComplete;
    // Runs after the block has closed, when the window and then the engine are already destroyed.
    brenvo_core::Singleton::RemoveAll();
}

}  // namespace
