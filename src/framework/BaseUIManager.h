#pragma once
// The framework's level display: level and score labels, win and fail
// panels, settings, haptic, next and restart buttons.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "framework/Fader.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class BaseUIManager : public engine::Component, public IInitializable {
public:
    void Initialize() override;

    void SetLevelText(const std::string& levelNumber);
    void SetGameScoreText(const std::string& score);
    void SetLevelScoreText(const std::string& score);
    void ShowInGameUI() { _inGameUIShown = true; }

    const std::string& LevelNumberText() const { return _levelNumberText; }
    const std::string& GameScoreText() const { return _gameScoreText; }
    const std::string& LevelScoreText() const { return _levelScoreText; }
    bool InGameUIShown() const { return _inGameUIShown; }
    brenvo_core::Fader* Fader() const { return _faderScript.Get(); }

    engine::Event<> OnNextButtonClicked;
    engine::Event<> OnRestartButtonClicked;
    engine::Event<> OnWinCase;
    engine::Event<> OnFailCase;
    engine::Event<> OnAnotherUI;
    engine::Event<> OnHapticButtonClicked;
    engine::Event<> OnLevelStarted;

    std::string prefixLevelText = "Level ";
    engine::Ref<brenvo_core::Fader> fader;

private:
    engine::Ref<brenvo_core::Fader> _faderScript;
    std::string _levelNumberText;
    std::string _gameScoreText;
    std::string _levelScoreText;
    bool _inGameUIShown = false;
};

}  // namespace brenvo_core
