/*
 * Wires the panel's buttons and keeps what they show in step with the sound, haptic and background
 * settings. Awake connects the handlers and the language listener; SetButtonStatusOnInitialize
 * later loads the stored switch states and passes them to the two managers. A press on a switch
 * flips the panel's own flag, redraws the button, sends an analytics event and then raises the
 * panel's event, leaving it to listeners to apply the change. Background presses are stored here
 * directly.
 */
#include "framework/SettingsManager.h"

#include "engine/GameObject.h"
#include "engine/UiImage.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "framework/HapticManager.h"
#include "framework/Singleton.h"
#include "framework/ToggleController.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/BrenvoParams.h"
#include "monetization/PublisherEvents.h"
#include "texts/Language.h"

namespace brenvo_core {
namespace {

// Every press clicks, as the HUD's buttons do, before its handler runs.
void OnClick(const engine::Ref<engine::UiButton>& button, void (SettingsManager::*handler)(), SettingsManager* panel) {
    if (!button) return;
    // The handler holds a plain pointer to the panel, so the panel has to exist whenever the
    // button can still fire.
    button->onClick.Add([panel, handler](const void*, const engine::EventArgs&) {
        PlayUIOrLog(Singleton::Get<AudioManager>(), AudioClipHelper::ButtonUI);
        (panel->*handler)();
    });
}

void SetShown(const engine::Ref<engine::UiButton>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// The status tells whether the feature is on, the opposite of the disabled flags, so callers
// negate their flag.
void SendSwitchEvent(const char* key, bool nowOn) {
    PublisherEvents::BrenvoEvent(key, BrenvoParams::New().Set("status", nowOn ? "True" : "False"));
}

}  // namespace

void SettingsManager::Awake() {
    _prefsData = game::PlayerPrefsData{};
    ShowNextScheme(_prefsData.GameBackground());
    OnClick(soundButton, &SettingsManager::SoundButtonClicked, this);
    OnClick(hapticButton, &SettingsManager::HapticButtonClicked, this);
    OnClick(exitButton, &SettingsManager::ExitButtonClicked, this);
    OnClick(exitButton2, &SettingsManager::ExitButtonClicked, this);
    OnClick(defaultBG, &SettingsManager::ChangeDefaultBg, this);
    OnClick(lightBG, &SettingsManager::ChangeLightBg, this);
    OnClick(darkBG, &SettingsManager::ChangeDarkBg, this);
    ShowLanguage();
    // The language event can outlive the panel, so the listener goes through a Ref, which reads as
    // null once the panel is destroyed.
    engine::Ref<SettingsManager> self(this);
    _languageSubscription = texts::LanguageChanged().Add([self](const void*, const engine::EventArgs&) {
        if (SettingsManager* panel = self.Get()) panel->ShowLanguage();
    });
}

void SettingsManager::OnDestroy() {
    // An id of 0 means Awake never subscribed, or the subscription is already removed.
    if (_languageSubscription) texts::LanguageChanged().Remove(_languageSubscription);
    _languageSubscription = 0;
}

// Refreshes the cached words first, because ShowState takes its text from them on later presses,
// then rewrites both labels from the current flags.
void SettingsManager::ShowLanguage() {
    _open = texts::Get(texts::TextId::SwitchOn);
    _closed = texts::Get(texts::TextId::SwitchOff);
    if (soundButtonText) soundButtonText->text = _soundDisabled ? _closed : _open;
    if (hapticButtonText) hapticButtonText->text = _hapticDisabled ? _closed : _open;
}

void SettingsManager::SetButtonStatusOnInitialize(const game::PlayerPrefsData& prefsData, AudioManager* audioManager,
                                                  HapticManager* hapticManager) {
    const bool hapticOff = prefsData.HapticDisabled();
    // Passing true puts the knob straight at its end, since nobody pressed the switch and there is
    // no slide to play.
    ShowState(hapticButton, hapticButtonText, hapticOff, true);
    if (hapticManager) hapticManager->SetIsDisable(hapticOff);
    _hapticDisabled = hapticOff;

    const bool soundOff = prefsData.SoundDisabled();
    ShowState(soundButton, soundButtonText, soundOff, true);
    if (audioManager) audioManager->SetDisableAudio(soundOff);
    _soundDisabled = soundOff;
}

void SettingsManager::ShowState(const engine::Ref<engine::UiButton>& button, const engine::Ref<engine::UiText>& text,
                                bool disabled, bool setupSwitch) {
    if (button) {
        if (auto* face = button->GetComponent<engine::UiImage>()) face->color = disabled ? closeImg : openImg;
        if (auto* toggle = button->GetComponent<ToggleController>(); toggle && setupSwitch) {
            // Drops any slide in progress along with its progress before the layout, so the knob
            // rests at the end matching isOn.
            toggle->isOn = !disabled;
            toggle->switching = false;
            toggle->t = 0;
            toggle->SetupToggle();
        }
    }
    if (text) text->text = disabled ? _closed : _open;
}

void SettingsManager::SoundButtonClicked() {
    // The flag flips before the event is raised, so a listener that reads SoundDisabled() gets the
    // new state.
    SwitchSoundButton();
    FireOnSoundButtonClicked();
}

void SettingsManager::HapticButtonClicked() {
    SwitchHapticButton();
    FireOnHapticButtonClicked();
}

// The switch's knob slides on its own (ToggleButton); here the state, face and text change.
void SettingsManager::SwitchSoundButton() {
    // From sound on, a press makes the flag true, shows the off text and reports status "False".
    _soundDisabled = !_soundDisabled;
    ShowState(soundButton, soundButtonText, _soundDisabled, false);
    SendSwitchEvent(game::EventKeys::OnSoundButtonClicked, !_soundDisabled);
}

void SettingsManager::SwitchHapticButton() {
    _hapticDisabled = !_hapticDisabled;
    ShowState(hapticButton, hapticButtonText, _hapticDisabled, false);
    SendSwitchEvent(game::EventKeys::OnHapticButtonClicked, !_hapticDisabled);
}

void SettingsManager::ExitButtonClicked() {
    // Listeners run while the panel is still active; it is hidden only afterwards.
    FireOnExitButtonClicked();
    CloseWindow();
}

void SettingsManager::CloseWindow() { gameObject().SetActive(false); }

void SettingsManager::ChangeDefaultBg() {
    _prefsData.SetGameBackground(0);
    ShowNextScheme(0);
}

void SettingsManager::ChangeLightBg() {
    _prefsData.SetGameBackground(1);
    ShowNextScheme(1);
}

void SettingsManager::ChangeDarkBg() {
    _prefsData.SetGameBackground(2);
    ShowNextScheme(2);
}

// The three buttons form a cycle with one visible at a time: scheme 0 offers lightBG, which stores
// 1 and offers darkBG, which stores 2 and offers defaultBG, which goes back to 0.
void SettingsManager::ShowNextScheme(int scheme) {
    // A stored scheme outside 0..2 reads as the default one.
    SetShown(lightBG, scheme != 1 && scheme != 2);
    SetShown(darkBG, scheme == 1);
    SetShown(defaultBG, scheme == 2);
}

}  // namespace brenvo_core
