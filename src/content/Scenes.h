#pragma once
// The game's scenes as a scene editor would have saved them, registered by name.
#include "engine/SceneManager.h"

namespace content {

inline constexpr const char* kLoadingScene = "Loading_Scene";
inline constexpr const char* kGameScene = "Game_Scene";

void RegisterScenes(engine::SceneManager& scenes);

}  // namespace content
