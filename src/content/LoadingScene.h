#pragma once
// The loading scene as the scene editor would have saved it: a camera over
// the origin, where the loading landscape grows, and on top the game's name,
// a progress bar and the animated loading text, driven by the scene loader
// that opens the game scene.
#include "engine/Scene.h"

namespace content {

void BuildLoadingScene(engine::Scene& scene);

}  // namespace content
