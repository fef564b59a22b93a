#pragma once
// The base of level objects; the level manager makes one per level load.
#include "engine/Component.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class LevelMono : public engine::Component, public IInitializable {
public:
    void Initialize() override {}
};

}  // namespace brenvo_core

namespace game {

class Level : public brenvo_core::LevelMono {};

}  // namespace game
