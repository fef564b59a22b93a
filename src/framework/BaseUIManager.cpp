/*
 * Turns button clicks into events, switches the panels and keeps the level label in the language
 * shown. Initialize must run once before clicks or language changes have an effect; a further run
 * would add a second click handler to the buttons. SetLevelText stores the text without its
 * prefix, so ShowLevelText can join the two again when the language changes. OnDestroy ends that
 * subscription.
 */
#include "framework/BaseUIManager.h"

#include <stdexcept>

#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "framework/BaseGameManager.h"
#include "framework/Singleton.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/PublisherEvents.h"
#include "texts/Language.h"

namespace brenvo_core {

void BaseUIManager::Initialize() {
    _faderScript = fader ? fader->GetComponent<brenvo_core::Fader>() : nullptr;
    if (!_faderScript) throw std::runtime_error("Fader not found! From UIManager!");

    OnClick(nextLevelButton, [this] { OnNextButtonClicked.Raise(this); });
    OnClick(restartButton, [this] { OnRestartButtonClicked.Raise(this); });
    OnClick(settingsButton, [this] { OpenSettings(); });
    OnClick(hapticButton, [this] { OnHapticButtonClicked.Raise(this); });
    // Count stands for no catalogue text and leaves the editor's prefix alone. The id check
    // prevents a second subscription, and the handler tests its Ref before using the manager.
    if (prefixLevelTextId != texts::TextId::Count && !_languageSubscription) {
        prefixLevelText = texts::Get(prefixLevelTextId);
        engine::Ref<BaseUIManager> self(this);
        _languageSubscription = texts::LanguageChanged().Add([self](const void*, const engine::EventArgs&) {
            if (BaseUIManager* ui = self.Get()) ui->ShowLevelText();
        });
    }
}

void BaseUIManager::OnDestroy() {
    if (_languageSubscription) texts::LanguageChanged().Remove(_languageSubscription);
    _languageSubscription = 0;
}

void BaseUIManager::ShowInGameUI() {
    SetShown(InGameUI, true);
    SetShown(winPanel, false);
    SetShown(gameOverPanel, false);
}

void BaseUIManager::HideInGameUI() { SetShown(InGameUI, false); }

void BaseUIManager::ShowWinCase() {
    // Handlers run before the panels change, so they still find the in-game layer as it was.
    OnWinCase.Raise(this);
    HideInGameUI();
    SetShown(winPanel, true);
    SetShown(gameOverPanel, false);
}

void BaseUIManager::ShowFailCase() {
    // Unlike a win, a fail leaves the in-game layer as it is.
    OnFailCase.Raise(this);
    SetShown(gameOverPanel, true);
    SetShown(winPanel, false);
}

void BaseUIManager::OpenSettings() {
    PublisherEvents::BrenvoEvent(game::EventKeys::OnSettingsButtonClicked);
    // The click is reported before this check, so it counts even when the panel is unset;
    // OnAnotherUI is raised only past it.
    if (!settings) throw ArgumentNullError("Settings doesn't in the ui and inspector");
    OnAnotherUI.Raise(this);
    SetShown(settings, true);
}

void BaseUIManager::SetTutorialStatus(bool status) { SetShown(tutorialObj, status); }

void BaseUIManager::SetLevelText(const std::string& text) {
    _levelText = text;
    _levelTextSet = true;
    SetText(levelNumberText, prefixLevelText + text);
}

void BaseUIManager::ShowLevelText() {
    if (prefixLevelTextId != texts::TextId::Count) prefixLevelText = texts::Get(prefixLevelTextId);
    // Until a level text has been given, a language change leaves the label untouched.
    if (_levelTextSet) SetText(levelNumberText, prefixLevelText + _levelText);
}
void BaseUIManager::SetGameScoreText(const std::string& score) { SetText(gameScoreText, score); }
void BaseUIManager::SetLevelScoreText(const std::string& score) { SetText(levelScoreText, score); }

void BaseUIManager::SetText(const engine::Ref<engine::UiText>& label, const std::string& text) {
    if (label) label->text = text;
}

std::string BaseUIManager::TextOf(const engine::Ref<engine::UiText>& label) { return label ? label->text : std::string(); }

void BaseUIManager::OnClick(const engine::Ref<engine::UiButton>& button, std::function<void()> action, bool clickSound) {
    if (!button) return;
    button->onClick.Add([action = std::move(action), clickSound](const void*, const engine::EventArgs&) {
        // The audio manager is looked up at each click, not when wiring, and the sound is
        // requested before the action runs.
        if (clickSound) PlayUIOrLog(Singleton::Get<AudioManager>(), AudioClipHelper::ButtonUI);
        action();
    });
}

}  // namespace brenvo_core
