#pragma once
// The studio framework sits below the game manager and cannot name its type.
// The game manager fills these in when its code is linked, so a popup or a
// level can still reach it; each is nullptr-safe to call through Find().
namespace game {
class GameManager;
}

namespace brenvo_core {

class AudioManager;
class BaseUIManager;

struct GameManagerHooks {
    // The scene's game manager, or nullptr.
    static inline game::GameManager* (*find)() = nullptr;
    static inline AudioManager* (*audioManagerOf)(game::GameManager&) = nullptr;
    static inline BaseUIManager* (*uiManagerOf)(game::GameManager&) = nullptr;

    static game::GameManager* Find() { return find ? find() : nullptr; }
};

}  // namespace brenvo_core
