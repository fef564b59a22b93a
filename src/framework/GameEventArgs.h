#pragma once
// Argument records of the framework's events.
#include <any>
#include <map>
#include <string>

#include "engine/Event.h"

namespace engine {
class GameObject;
}

namespace brenvo_core {

class LevelMono;

struct AfterLevelLoadEventArgs : engine::EventArgs {
    explicit AfterLevelLoadEventArgs(LevelMono* currentLevelMono) : CurrentLevelMono(currentLevelMono) {}
    LevelMono* CurrentLevelMono;  // the level object just created
};

struct LevelEventArgs : engine::EventArgs {
    LevelEventArgs(int oldLevelIndex, int newLevelIndex, int lastLevelIndex)
        : OldLevelIndex(oldLevelIndex), NewLevelIndex(newLevelIndex), LastLevelIndex(lastLevelIndex) {}
    int OldLevelIndex;
    int NewLevelIndex;
    int LastLevelIndex;
    bool HasNextLevel() const { return NewLevelIndex < LastLevelIndex; }
};

// A level's start, failure or success: who played it and what a game adds.
struct LevelOutcomeEventArgs : engine::EventArgs {
    LevelOutcomeEventArgs(engine::GameObject* player, std::map<std::string, std::any> data)
        : Player(player), Data(std::move(data)) {}
    engine::GameObject* Player;
    std::map<std::string, std::any> Data;
};
struct LevelStartedEventArgs : LevelOutcomeEventArgs {
    using LevelOutcomeEventArgs::LevelOutcomeEventArgs;
};
struct LevelFailEventArgs : LevelOutcomeEventArgs {
    using LevelOutcomeEventArgs::LevelOutcomeEventArgs;
};
struct LevelSuccessEventArgs : LevelOutcomeEventArgs {
    using LevelOutcomeEventArgs::LevelOutcomeEventArgs;
};

}  // namespace brenvo_core
