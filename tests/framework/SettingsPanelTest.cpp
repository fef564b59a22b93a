// The settings panel in the real game scene: what a fresh install stores,
// the switches with their analytics and preferences, the background
// schemes, the board shut off while the panel is open; and, in a scene
// without the panel, the display's vibration button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "board/ColorGradientChanger.h"
#include "board/LocalDiskSaveManager.h"
#include "framework/PlayerPrefsData.h"
#include "content/HudLayout.h"
#include "content/Scenes.h"
#include "engine/Canvas.h"
#include "engine/ColourVision.h"
#include "board/Quest.h"
#include "board/QuestObjectiveUI.h"
#include "board/TileManager.h"
#include "engine/UiImage.h"
#include "framework/AudioManager.h"
#include "board/GameManager.h"
#include "framework/HapticManager.h"
#include "framework/InputManager.h"
#include "framework/ColourSchemeSwitch.h"
#include "framework/LanguageButton.h"
#include "framework/SettingsManager.h"
#include "framework/ToggleController.h"
#include "board/UIManager.h"
#include "monetization/MonetizationFixture.h"
#include "texts/Language.h"

namespace {

using brenvo_core::SettingsManager;
using brenvo_core::Singleton;
using game::PlayerPrefsData;

// Runs the settings panel inside the loaded game scene and follows each press to its ends: the
// player it switches, the stored preference, the look of the panel and the analytics event.
// StartGame() has to come first in tests that use the panel, because the accessors look up objects
// of the loaded scene and dereference them at once. Stored() reads the file afresh, so it sees
// what was written to disk and not what the running game holds in memory. The vibration button
// test builds a small scene of its own instead, without StartGame().
class SettingsPanelTest : public frameworktest::GameSceneFixture {
protected:
    // Starts the game scene over preferences holding `stored` (JSON text).
    void StartGame(const std::string& stored = "") {
        // With an empty string the preferences are left untouched, which is how the tests get a
        // fresh install.
        if (!stored.empty()) {
            // The temporary stream is destroyed at the end of this statement, which closes the
            // file, so the Load() that follows reads the complete text.
            std::ofstream(engine::DataFolder::File("preferences.json")) << stored;
            engine.Preferences().Load(engine::DataFolder::File("preferences.json"));
        }
        LoadGameScene();
    }

    SettingsManager& panel() { return *ui().settings->GetComponent<SettingsManager>(); }
    brenvo_core::AudioManager& audio() { return *Singleton::Get<brenvo_core::AudioManager>(); }
    brenvo_core::HapticManager& haptic() { return *Singleton::Get<brenvo_core::HapticManager>(); }
    brenvo_core::InputManager& input() { return *Singleton::Get<brenvo_core::InputManager>(); }
    bool PanelOpen() { return ui().settings->ActiveSelf(); }
    int Stored(const char* key) {
        engine::Preferences stored;
        stored.Load(engine::DataFolder::File("preferences.json"));
        // A missing key gives -1, which differs from each value the tests expect, so an unwritten
        // setting cannot pass for 0.
        return stored.GetInt(key, -1);
    }
};

TEST_F(SettingsPanelTest, AFreshInstallStartsWithEverythingOnAndThePanelClosed) {
    StartGame();
    for (const char* key : {PlayerPrefsData::SoundKey, PlayerPrefsData::HapticKey, PlayerPrefsData::BgKey})
        EXPECT_EQ(Stored(key), 0) << key;
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(panel().SoundDisabled());
    EXPECT_FALSE(panel().HapticDisabled());
    EXPECT_EQ(panel().SoundText(), "打开");
    EXPECT_EQ(panel().HapticText(), "打开");
    EXPECT_FALSE(audio().DisableAudio());
    EXPECT_FALSE(haptic().IsDisable());
    EXPECT_TRUE(audio().soundTrackAudioSource->IsPlaying());  // the music started with the scene
    // Scheme 0 is active here, and the visible button is the one that leads to the next scheme,
    // not the one named after the current scheme.
    EXPECT_TRUE(panel().lightBG->gameObject().ActiveSelf());
}

TEST_F(SettingsPanelTest, StoredSettingsReachThePlayersAndAValueOfTheWrongKindReadsAsOn) {
    const struct {
        const char* stored;
        bool soundOff;
        bool hapticOff;
    } cases[] = {
        {R"({"BrenvoPlayerSound":1,"BrenvoPlayerHaptic":1})", true, true},
        {R"({"BrenvoPlayerSound":"off","BrenvoPlayerHaptic":0.5})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The registry would otherwise keep the managers cached in the previous case, and the
        // lookups below would not reach those of the newly loaded scene.
        Singleton::RemoveAll();
        // The history check at the end of the loop needs an output that holds no sounds from an
        // earlier case.
        engine.Audio().SetBackend(nullptr);  // a fresh silent output
        StartGame(c.stored);
        EXPECT_EQ(audio().DisableAudio(), c.soundOff);
        EXPECT_EQ(haptic().IsDisable(), c.hapticOff);
        EXPECT_EQ(panel().SoundText(), c.soundOff ? "关闭" : "打开");
        // The stored flag means disabled while isOn means enabled, so the two are opposites: a
        // stored 1 gives isOn false.
        EXPECT_EQ(panel().soundButton->GetComponent<ToggleController>()->isOn, !c.soundOff);
        // With sound off not even the music was asked for.
        EXPECT_EQ(engine.Audio().Silent()->History().empty(), c.soundOff);
    }
}

TEST_F(SettingsPanelTest, EachSwitchPressedTwiceComesBackAndReportsBothPresses) {
    StartGame();
    // Pointers to members let the same steps run on either button. The playerOff lambdas look the
    // player up at each call, so they report its state at that moment.
    const struct {
        const char* name;
        engine::Ref<engine::UiButton> SettingsManager::*button;
        const char* event;
        const char* key;
        std::function<bool()> playerOff;
    } cases[] = {
        {"sound", &SettingsManager::soundButton, "sound_button_clicked", PlayerPrefsData::SoundKey,
         [&] { return audio().DisableAudio(); }},
        {"vibration", &SettingsManager::hapticButton, "haptic_button_clicked", PlayerPrefsData::HapticKey,
         [&] { return haptic().IsDisable(); }},
    };
    ui().settingsButton->Click();
    ASSERT_TRUE(PanelOpen());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UiButton& button = *(panel().*c.button);
        ToggleController& toggle = *button.GetComponent<ToggleController>();
        // Taken while the switch is still on. The two ends of the slide mirror each other around
        // zero, so the off position is expected at -knobOn.x.
        const engine::Vec3 knobOn = toggle.handle->transform().LocalPosition();

        button.Click();
        EXPECT_TRUE(c.playerOff());
        EXPECT_EQ(Stored(c.key), 1);
        // Six frames of 0.05 s, enough for the slide to finish before the position is compared.
        engine.RunFor(0.3f, 0.05f);  // the knob slides to the other end
        EXPECT_FALSE(toggle.isOn);
        EXPECT_FLOAT_EQ(toggle.handle->transform().LocalPosition().x, -knobOn.x);
        EXPECT_EQ(button.GetComponent<engine::UiImage>()->color, panel().closeImg);

        // The switch is off at this point, so this press turns it on and the next one turns it off
        // again, with no frame in between.
        button.Click();
        button.Click();  // during the slide: the running one lands, the next starts
        engine.RunFor(0.3f, 0.05f);
        EXPECT_TRUE(c.playerOff());
        EXPECT_FALSE(toggle.isOn);  // three presses, three flips: off again
        // The fourth press brings the switch back to on, the state it started in.
        button.Click();
        engine.RunFor(0.3f, 0.05f);
        EXPECT_FALSE(c.playerOff());
        EXPECT_EQ(Stored(c.key), 0);
        EXPECT_TRUE(toggle.isOn);
        EXPECT_FLOAT_EQ(toggle.handle->transform().LocalPosition().x, knobOn.x);

        const std::vector<std::string> sent = EventsNamed(c.event);
        // One press, then two, then one make four events, so the press made during the slide is
        // reported as well. ASSERT stops the test here because the next lines index into the list.
        ASSERT_EQ(sent.size(), 4u);
        // The status is the state after the press: the first press turns the switch off and
        // reports False, the second turns it on and reports True.
        EXPECT_NE(sent[0].find("status=False"), std::string::npos) << sent[0];
        EXPECT_NE(sent[1].find("status=True"), std::string::npos) << sent[1];
    }
}

TEST_F(SettingsPanelTest, BackgroundButtonsCycleTheSkyThroughThreeSchemes) {
    StartGame();
    ui().settingsButton->Click();
    auto* colors = Singleton::Get<game::board::ColorGradientChanger>();
    ASSERT_TRUE(colors);
    const engine::Vec3 somewhere{3, 0, 5};
    // The sky of the starting scheme goes in first, so after the three steps the list holds four
    // colours and the last should equal the first.
    std::vector<engine::Color> skies{colors->GiveCameraGradientValue(somewhere)};
    // Each step names the button to press, the scheme number it should store and the button that
    // should then be visible. Pressing lightBG stores 1 and shows darkBG, for example, and the
    // third step returns to 0 and lightBG.
    const struct {
        engine::Ref<engine::UiButton> SettingsManager::*press;
        int stored;
        engine::Ref<engine::UiButton> SettingsManager::*next;
    } steps[] = {
        {&SettingsManager::lightBG, 1, &SettingsManager::darkBG},
        {&SettingsManager::darkBG, 2, &SettingsManager::defaultBG},
        {&SettingsManager::defaultBG, 0, &SettingsManager::lightBG},
    };
    for (const auto& step : steps) {
        (panel().*step.press)->Click();
        EXPECT_EQ(Stored(PlayerPrefsData::BgKey), step.stored);
        int visible = 0;
        // Adds up the active flags, so a total of 1 means that exactly one of the three buttons
        // can be pressed.
        for (auto button : {&SettingsManager::defaultBG, &SettingsManager::lightBG, &SettingsManager::darkBG})
            visible += (panel().*button)->gameObject().ActiveSelf();
        EXPECT_EQ(visible, 1);
        EXPECT_TRUE((panel().*step.next)->gameObject().ActiveSelf());
        skies.push_back(colors->GiveCameraGradientValue(somewhere));
    }
    EXPECT_NE(skies[0], skies[1]);
    EXPECT_NE(skies[1], skies[2]);
    EXPECT_NE(skies[2], skies[0]);
    EXPECT_EQ(skies[3], skies[0]);
}

TEST_F(SettingsPanelTest, TheBoardTakesNoTouchWhileThePanelIsOpenAndEitherExitGivesThemBack) {
    StartGame();
    const engine::Vec2 boardCentre(engine.GetScreen().width * 0.5f, engine.GetScreen().height * 0.5f);
    // The centre must be free of UI before the panel opens, or finding UI there later would prove
    // nothing about the panel.
    ASSERT_FALSE(engine::Canvas::IsPointerOverUI(boardCentre));
    // Both exits go through the same full round, so the second pass also shows that the panel can
    // be opened again after the first exit.
    for (auto exit : {&SettingsManager::exitButton, &SettingsManager::exitButton2}) {
        ui().settingsButton->Click();
        EXPECT_TRUE(PanelOpen());
        EXPECT_TRUE(input().DisableInput());
        EXPECT_TRUE(engine::Canvas::IsPointerOverUI(boardCentre));
        (panel().*exit)->Click();
        EXPECT_FALSE(PanelOpen());
        EXPECT_FALSE(input().DisableInput());
        EXPECT_FALSE(engine::Canvas::IsPointerOverUI(boardCentre));
    }
    // The panel was opened once for each exit, and closing it adds no event of this name.
    EXPECT_EQ(EventsNamed("settings_button_clicked").size(), 2u);
}

// A scene whose display has a vibration button and no settings panel.
TEST_F(SettingsPanelTest, WithoutAPanelTheVibrationButtonShowsTheSavedSettingAndItsToggles) {
    game::ActiveSaveData saved;
    saved.hapticDisabled = true;
    // The save has to be on disk before the scene is built, since the saved setting is expected to
    // show after the first frame.
    ASSERT_TRUE(game::LocalDiskSaveManager{}.Save(saved));

    engine::Scene& s = scene();
    s.BeginConstruction();
    auto& ui = s.CreateObject("UIManager").AddComponent<game::UIManager>();
    content::LayoutHud(ui);
    ui.settings->SetActive(false);  // no panel to find
    // The HUD layout did set up a panel object, so the reference is cleared too and the UI manager
    // is left with none.
    ui.settings = nullptr;
    engine::GameObject& vibration = s.CreateObject("HapticButton", &ui.transform());
    vibration.AddComponent<engine::UiImage>();
    ui.hapticButton = &vibration.AddComponent<engine::UiButton>();
    auto& levels = s.CreateObject("LevelManager").AddComponent<game::LevelManager>();
    // A level entry is a name and a function that fills the level's root object. A bare Level is
    // enough, as this test plays no board.
    levels.levelList.push_back({"Level", [](engine::GameObject& root) { root.AddComponent<game::Level>(); }});
    s.CreateObject("HapticManager").AddComponent<brenvo_core::HapticManager>();
    auto& gm = s.CreateObject("GameManager").AddComponent<game::GameManager>();
    s.EndConstruction();
    engine.RunFrame(0.1f);

    // Gray is the tint for vibration switched off and white for switched on.
    const engine::Color gray(0.5f, 0.5f, 0.5f, 1), white(1, 1, 1, 1);
    engine::UiImage& image = *vibration.GetComponent<engine::UiImage>();
    EXPECT_TRUE(haptic().IsDisable());
    EXPECT_EQ(image.color, gray);
    ui.hapticButton->Click();
    EXPECT_FALSE(haptic().IsDisable());
    EXPECT_EQ(image.color, white);
    // The press changes the save data in memory at once, while the copy on disk still has the old
    // value, as the next check shows.
    EXPECT_FALSE(gm.ActiveSaveData().hapticDisabled);
    EXPECT_TRUE(game::LocalDiskSaveManager{}.Load()->hapticDisabled);  // the disk waits for the next save
}

}  // namespace

namespace {

// The language button: the open panel, the HUD and the stored choice follow
// it at once; what the game reports and stores besides does not change.
TEST_F(SettingsPanelTest, TheLanguageButtonSwitchesWhatIsShownAndKeepsTheChoiceButNotTheEventNames) {
    StartGame();
    ui().settingsButton->Click();
    ASSERT_TRUE(PanelOpen());
    auto* language = engine::FindObjectOfType<game::LanguageButton>();
    ASSERT_TRUE(language);
    engine::UiButton& button = *language->GetComponent<engine::UiButton>();
    // Searches for the text again at each call, so it returns the caption of the moment and not
    // one remembered from before a press.
    auto caption = [&] { return button.gameObject().GetComponentInChildren<engine::UiText>()->text; };
    // The caption names the language in use, not the one a press would switch to.
    EXPECT_EQ(caption(), "中文");

    button.Click();
    EXPECT_EQ(texts::CurrentLanguage(), texts::Language::English);
    EXPECT_EQ(caption(), "English");
    EXPECT_EQ(panel().SoundText(), "On");
    EXPECT_EQ(ui().LevelNumberText(), "Level 1");
    // A separate object loaded from disk shows that the choice was written by the press itself,
    // without a further save.
    engine::Preferences stored;
    stored.Load(engine::DataFolder::File("preferences.json"));
    EXPECT_EQ(stored.GetString(texts::kPreferenceKey), "en");
    // Pressed while English is showing: the visible text must follow the language, but the event
    // must keep the name it has in Chinese.
    panel().soundButton->Click();
    EXPECT_EQ(panel().SoundText(), "Off");
    EXPECT_EQ(EventsNamed("sound_button_clicked").size(), 1u);

    button.Click();  // and back
    EXPECT_EQ(texts::CurrentLanguage(), texts::Language::Chinese);
    // Sound was switched off while English was showing, so going back must translate the current
    // state and not return to the text the panel opened with.
    EXPECT_EQ(panel().SoundText(), "关闭");
    EXPECT_EQ(ui().LevelNumberText(), "关卡 1");
}

}  // namespace

namespace {

// The colour-blind switch: the scheme, the stored setting, its state's text
// and the quest cards' colours follow each press; a stored setting is shown at the start.
TEST_F(SettingsPanelTest, TheColourBlindSwitchChangesTheSchemeAndKeepsIt) {
    StartGame();
    ui().settingsButton->Click();
    auto* scheme = engine::FindObjectOfType<game::ColourSchemeSwitch>();
    ASSERT_TRUE(scheme);
    EXPECT_FALSE(engine::ColourVision::Safe());
    EXPECT_EQ(scheme->stateText->text, "关闭");
    auto* board = Singleton::Get<game::board::TileManager>();
    ASSERT_TRUE(board);
    // The quest is made before the switch is pressed, so its card must be recoloured in place when
    // the scheme changes.
    game::board::Quest* quest = board->CreateQuest(5, game::board::TileComponentType::City);
    const engine::Color usual = quest->ObjectiveUI()->Sprite()->color;

    scheme->GetComponent<engine::UiButton>()->Click();
    EXPECT_TRUE(engine::ColourVision::Safe());
    EXPECT_EQ(scheme->stateText->text, "打开");
    EXPECT_EQ(Stored(game::ColourSchemeSwitch::PreferenceKey), 1);
    EXPECT_NE(quest->ObjectiveUI()->Sprite()->color, usual);

    scheme->GetComponent<engine::UiButton>()->Click();
    EXPECT_FALSE(engine::ColourVision::Safe());
    EXPECT_EQ(Stored(game::ColourSchemeSwitch::PreferenceKey), 0);
    // Comparing with the colour from before the first press shows that the usual scheme comes back
    // exactly.
    EXPECT_EQ(quest->ObjectiveUI()->Sprite()->color, usual);

    engine::Preferences stored;
    // The JSON is parsed straight into a separate object, so this part tests ApplyStored() without
    // the file or the button.
    stored.Parse(R"({"hexvale_colour_blind":1})");
    game::ColourSchemeSwitch::ApplyStored(stored);
    EXPECT_TRUE(engine::ColourVision::Safe());
    // The scheme is static state and not part of the scene, so it is switched back here instead of
    // staying on after the test.
    engine::ColourVision::SetSafe(false);
}

}  // namespace
