#pragma once
// The game scene's manager objects, as the scene editor would have placed them.
#include "engine/Scene.h"

namespace content {

// Creates the manager objects (the game manager last, so that its creation
// step finds the others) and wakes them together. Call it before creating
// objects that look managers up in their Awake; managers are ready from Start on.
void AddManagers(engine::Scene& scene);

}  // namespace content
