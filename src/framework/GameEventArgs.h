#pragma once
// Argument records of the framework's events.
#include "engine/Event.h"

namespace brenvo_core {

class LevelMono;

struct AfterLevelLoadEventArgs : engine::EventArgs {
    explicit AfterLevelLoadEventArgs(LevelMono* currentLevelMono) : CurrentLevelMono(currentLevelMono) {}
    LevelMono* CurrentLevelMono;  // the level object just created
};

}  // namespace brenvo_core
