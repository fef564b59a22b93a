#pragma once
// The framework's level display: level and score labels, the in-game layer,
// win and fail panels, the settings panel and the next, restart, settings and
// haptic buttons. Button presses come out as events; the binders act on them.
// Every element is a scene reference; panels show and hide by activating
// their objects. A reference left empty is skipped, so a manager without its
// layout (a headless check of the game flow) still runs.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UiButton.h"
#include "engine/UiText.h"
#include "framework/Fader.h"
#include "framework/IInitializable.h"
#include "texts/TextId.h"

namespace brenvo_core {

class BaseUIManager : public engine::Component, public IInitializable {
public:
    // Takes the fader (throws "Fader not found! From UIManager!" without one)
    // and wires the framework's buttons.
    void Initialize() override;
    void OnDestroy() override;

    void ShowInGameUI();
    void HideInGameUI();
    void ShowWinCase();
    void ShowFailCase();
    // Throws ArgumentNullError when the scene has no settings panel.
    void OpenSettings();
    void SetTutorialStatus(bool status);
    void SetLevelText(const std::string& text);
    virtual void SetGameScoreText(const std::string& score);
    virtual void SetLevelScoreText(const std::string& score);

    brenvo_core::Fader* Fader() const { return _faderScript.Get(); }
    engine::UiButton* HapticButton() const { return hapticButton.Get(); }

    // What the labels and layers show now.
    std::string LevelNumberText() const { return TextOf(levelNumberText); }
    std::string GameScoreText() const { return TextOf(gameScoreText); }
    std::string LevelScoreText() const { return TextOf(levelScoreText); }
    bool InGameUIShown() const { return IsShown(InGameUI); }

    engine::Event<> OnNextButtonClicked;
    engine::Event<> OnRestartButtonClicked;
    engine::Event<> OnWinCase;
    engine::Event<> OnFailCase;
    engine::Event<> OnAnotherUI;  // another screen takes the touches
    engine::Event<> OnHapticButtonClicked;
    engine::Event<> OnLevelStarted;

    // Editor values.
    std::string prefixLevelText = "Level ";
    // When set, prefixLevelText is this catalogue text, in the language shown.
    texts::TextId prefixLevelTextId = texts::TextId::Count;
    engine::Ref<engine::UiText> levelNumberText;
    engine::Ref<engine::UiText> gameScoreText;
    engine::Ref<engine::UiText> levelScoreText;
    engine::Ref<engine::GameObject> InGameUI;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> tutorialObj;
    engine::Ref<brenvo_core::Fader> fader;
    engine::Ref<engine::GameObject> settings;
    engine::Ref<engine::UiButton> nextLevelButton;
    engine::Ref<engine::UiButton> restartButton;
    engine::Ref<engine::UiButton> settingsButton;  // optional
    engine::Ref<engine::UiButton> hapticButton;    // optional

protected:
    BaseUIManager() = default;

    // Shows or hides the object of a reference: a scene object or a component's.
    template <typename T> static void SetShown(const engine::Ref<T>& element, bool shown) {
        if (engine::GameObject* object = ObjectOf(element)) object->SetActive(shown);
    }
    template <typename T> static bool IsShown(const engine::Ref<T>& element) {
        const engine::GameObject* object = ObjectOf(element);
        return object && object->ActiveSelf();
    }
    static void SetText(const engine::Ref<engine::UiText>& label, const std::string& text);
    static std::string TextOf(const engine::Ref<engine::UiText>& label);
    // Runs the action on every click of the button (none when it is not set),
    // after the interface click sound unless told otherwise.
    static void OnClick(const engine::Ref<engine::UiButton>& button, std::function<void()> action, bool clickSound = true);

private:
    template <typename T> static engine::GameObject* ObjectOf(const engine::Ref<T>& element) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return element.Get();
        else
            return element ? &element->gameObject() : nullptr;
    }

    // The level label with the prefix in the language shown.
    void ShowLevelText();

    engine::Ref<brenvo_core::Fader> _faderScript;
    std::string _levelText;
    bool _levelTextSet = false;
    engine::HandlerId _languageSubscription = 0;
};

}  // namespace brenvo_core
