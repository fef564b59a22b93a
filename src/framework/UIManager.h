#pragma once
// This game's display on top of the framework's: the place and replay
// buttons and the red and green flashes the board gives as feedback.
#include "engine/Event.h"
#include "framework/BaseUIManager.h"

namespace game {

class UIManager : public brenvo_core::BaseUIManager {
public:
    static constexpr float FlashSeconds = 1.0f;

    // The red flash (cell taken) and the green flash (press during a turn);
    // each closes itself after FlashSeconds.
    void OpenRedImage();
    void OpenGreenImage();
    bool IsRedImageOpen() const { return _redImageOpen; }
    bool IsGreenImageOpen() const { return _greenImageOpen; }

    void ShowPlaceButton() { _hasPlaceButtonShown = true; }
    void HidePlaceButton() { _hasPlaceButtonShown = false; }
    bool IsPlaceButtonShown() const { return _hasPlaceButtonShown; }
    void ShowReplayButton() { _replayButtonShown = true; }
    void HideReplayButton() { _replayButtonShown = false; }
    bool IsReplayButtonShown() const { return _replayButtonShown; }

    // Button presses, as the user interface reports them.
    void ClickPlaceButton() { OnPlaceButtonClicked.Raise(this); }
    void ClickReplayButton() { OnReplayButtonClicked.Raise(this); }

    engine::Event<> OnPlaceButtonClicked;
    engine::Event<> OnReplayButtonClicked;

private:
    bool _hasPlaceButtonShown = false;
    bool _replayButtonShown = true;
    bool _redImageOpen = false;
    bool _greenImageOpen = false;
};

}  // namespace game
