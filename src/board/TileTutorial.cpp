#include "board/TileManager.h"

namespace game::board {

// Entering a step of the guided tutorial. The board starts with the tutorial
// complete for now, so a step only records where the tutorial stands.
void TileManager::SetTutorial(std::int32_t tutorialCount) { _currentTutorialCount = tutorialCount; }

}  // namespace game::board
