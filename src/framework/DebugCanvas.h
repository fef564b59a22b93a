#pragma once
// A development overlay for a level timer. This game keeps the timer hidden
// and does not run it; the game manager and the win and fail bindings still
// hand it what a running timer would need.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiText.h"
#include "framework/IInitializable.h"

namespace game {
class GameManager;
}

namespace brenvo_core {

class DebugCanvas : public engine::Component, public IInitializable {
public:
    // Hides the timer label.
    void Initialize() override;
    void SetGameManager(game::GameManager* gameManager) { _gameManager = gameManager; }
    void ListenStartTimer() {}
    void ListenStopTimer() {}

    engine::Ref<engine::UiText> timerText;  // editor value

private:
    game::GameManager* _gameManager = nullptr;
};

}  // namespace brenvo_core
