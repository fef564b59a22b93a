#pragma once
// The base of level objects; the level manager makes one per level load. A
// level template may end its level from the scene with a win or a fail.
#include "engine/Component.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class LevelMono : public engine::Component, public IInitializable {
public:
    void Initialize() override {}

    // Both go to the display of the registered game manager.
    void FireLevelWinCase();
    void FireLevelFailCase();
};

}  // namespace brenvo_core
