#include "framework/InputManager.h"

namespace brenvo_core {

// The user interface has no hit test yet, so every touch reaches the board.
bool InputManager::IsRaycastHittingUIObject(engine::Vec2 /*screenPosition*/) const { return false; }

}  // namespace brenvo_core
