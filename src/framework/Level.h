#pragma once
// This game's level object: the board is endless, so the level holds nothing.
#include "framework/LevelMono.h"

namespace game {

class Level : public brenvo_core::LevelMono {};

}  // namespace game
