#pragma once
// The settings panel: the sound and vibration switches, the background
// scheme buttons and two ways out. The switches show their state in a face
// colour and a text; the binders turn their events into the players' flags
// and the stored preferences. The panel stores only the background scheme.
#include <string>

#include "framework/PlayerPrefsData.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/UiButton.h"
#include "engine/UiText.h"

namespace brenvo_core {

class AudioManager;
class HapticManager;

class SettingsManager : public engine::Component {
public:
    // Reads the stored scheme, shows only the next scheme's button and wires the buttons.
    void Awake() override;

    // Shows the stored switches and hands them to the two players.
    void SetButtonStatusOnInitialize(const game::PlayerPrefsData& prefsData, AudioManager* audioManager,
                                     HapticManager* hapticManager);

    void SoundButtonClicked();
    void HapticButtonClicked();
    void ExitButtonClicked();
    void ChangeDefaultBg();
    void ChangeLightBg();
    void ChangeDarkBg();
    void SwitchSoundButton();
    void SwitchHapticButton();
    void CloseWindow();
    void OnDestroy() override;

    virtual void FireOnSoundButtonClicked() { OnSoundButtonClicked.Raise(this); }
    virtual void FireOnHapticButtonClicked() { OnHapticButtonClicked.Raise(this); }
    virtual void FireOnExitButtonClicked() { OnExitButtonClicked.Raise(this); }

    bool SoundDisabled() const { return _soundDisabled; }
    bool HapticDisabled() const { return _hapticDisabled; }
    std::string SoundText() const { return soundButtonText ? soundButtonText->text : std::string(); }
    std::string HapticText() const { return hapticButtonText ? hapticButtonText->text : std::string(); }

    engine::Event<> OnSoundButtonClicked;
    engine::Event<> OnHapticButtonClicked;
    engine::Event<> OnExitButtonClicked;

    // The switch states in the reference language; the panel shows the current language's.
    static constexpr const char* OpenText = "打开";
    static constexpr const char* ClosedText = "关闭";

    // Editor values.
    engine::Color openImg;   // the switch's face when on
    engine::Color closeImg;  // and when off
    engine::Ref<engine::UiButton> soundButton;
    engine::Ref<engine::UiButton> hapticButton;
    engine::Ref<engine::UiButton> exitButton;
    engine::Ref<engine::UiButton> exitButton2;
    engine::Ref<engine::UiText> soundButtonText;
    engine::Ref<engine::UiText> hapticButtonText;
    engine::Ref<engine::UiButton> sendSaveButton;  // no behaviour
    engine::Ref<engine::UiButton> defaultBG;
    engine::Ref<engine::UiButton> lightBG;
    engine::Ref<engine::UiButton> darkBG;
    engine::Ref<engine::UiButton> lessonButton;  // opens the how-to-play card

private:
    // Face, text and (when the button is a switch) the knob's end for a state.
    void ShowState(const engine::Ref<engine::UiButton>& button, const engine::Ref<engine::UiText>& text, bool disabled,
                   bool setupSwitch);
    // Shows the one scheme button that leads on from `scheme`.
    void ShowNextScheme(int scheme);
    // The switch states' texts in the current language.
    void ShowLanguage();

    bool _soundDisabled = false;
    bool _hapticDisabled = false;
    std::string _open = OpenText;
    std::string _closed = ClosedText;
    game::PlayerPrefsData _prefsData;
    engine::HandlerId _languageSubscription = 0;
};

}  // namespace brenvo_core
