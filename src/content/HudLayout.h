#pragma once
// The heads-up display of the game scene as the scene editor would have laid
// it out on a portrait phone: the display manager's canvas with every element
// it refers to, the fader and the debug overlay.
//
//   top      level, score and the tile counter; replay and vibration buttons
//   middle   tutorial text, "+N" badge, quest-completed badge
//   bottom   the place button (and the tutorial's arrow at it)
//   over it  red and green flashes, replay confirmation, game-end panel,
//            the framework's win and fail panels, the fader on top
#include "engine/Canvas.h"
#include "framework/UIManager.h"

namespace content {

// Builds the canvas on the display manager's object and sets every scene
// reference of the manager. Call it while the scene is being constructed, so
// the fader is awake when the manager is first looked up.
void LayoutHud(game::UIManager& ui);

}  // namespace content
