#pragma once
// The binders that connect the managers' events to each other; the game
// manager runs them once, in the order they are listed in EventBinders.cpp:
// audio, game manager, input, level, score, display, upgrade.
#include "framework/IGameManagerEventBinder.h"

namespace game {

class AudioManagerEventBinding : public brenvo_core::IGameManagerEventBinder {
public:
    void Bind(engine::Object* state) override;
};

// Restores score and level from the save record once the game manager has initialized.
class GameManagerEventBinding : public brenvo_core::IGameManagerEventBinder {
public:
    void Bind(engine::Object* state) override;
};

class InputManagerEventBinding : public brenvo_core::IGameManagerEventBinder {
public:
    void Bind(engine::Object* state) override;
};

class LevelManagerEventBinding : public brenvo_core::IGameManagerEventBinder {
public:
    void Bind(engine::Object* state) override;
};

class ScoreManagerEventBinding : public brenvo_core::IGameManagerEventBinder {
public:
    void Bind(engine::Object* state) override;
};

class UIManagerEventBinding : public brenvo_core::IGameManagerEventBinder {
public:
    void Bind(engine::Object* state) override;
};

class UpgradeManagerEventBinding : public brenvo_core::IGameManagerEventBinder {
public:
    void Bind(engine::Object* state) override;
};

}  // namespace game
