#pragma once
// The loading scene's growing landscape, as the scene editor would have placed it.
#include "engine/Scene.h"

namespace content {

void AddLoadingLandscape(engine::Scene& scene);

}  // namespace content
