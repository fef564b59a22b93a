#pragma once
// This game's level manager: the framework's, unchanged.
#include "framework/BaseLevelManager.h"

namespace game {

class LevelManager : public brenvo_core::BaseLevelManager {};

}  // namespace game
