#pragma once
// The game scene's camera objects, as the scene editor would have set them up.
#include "engine/Scene.h"

namespace content {

// The virtual-camera director: an animator with one boolean parameter (and
// state) per camera state, and a state-driven camera beside it. The board
// camera alone moves the view, so the director has no child cameras.
void AddCameraManager(engine::Scene& scene);

// The board camera's rig around the existing "Main Camera": a pivot on the
// ground south of the start tile that drags move, the camera under it (its
// world pose kept), and the zoom limits along the camera's line of sight.
void AddCameraController(engine::Scene& scene);

}  // namespace content
