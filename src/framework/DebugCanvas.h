#pragma once
// A development overlay showing the level timer.
#include "engine/Component.h"
#include "framework/IInitializable.h"

namespace game {
class GameManager;
}

namespace brenvo_core {

class DebugCanvas : public engine::Component, public IInitializable {
public:
    void Initialize() override {}
    void SetGameManager(game::GameManager* gameManager) { _gameManager = gameManager; }
    void ListenStopTimer() {}

private:
    game::GameManager* _gameManager = nullptr;
};

}  // namespace brenvo_core
