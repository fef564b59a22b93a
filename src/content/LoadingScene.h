#pragma once
// The loading scene as the scene editor would have saved it: a full-screen
// backdrop with the game's name, a progress bar and the animated loading
// text, driven by the scene loader that opens the game scene.
#include "engine/Scene.h"

namespace content {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace content
