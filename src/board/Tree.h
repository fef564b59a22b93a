#pragma once
// A tree of a forest piece: a renderer beside the piece's on the same object,
// standing on the piece (MeshRenderer::SetLocalPose), turned and stretched at
// random when planted, so that no two forests look alike.
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"

namespace game::board {

class Tree {
public:
    static constexpr float MinHeightScale = 3.0f;
    static constexpr float MaxHeightScale = 5.5f;

    // Adds a tree standing at `position` in the piece's frame, at a random
    // yaw and height.
    static engine::MeshRenderer& Plant(const engine::MeshRenderer& piece, const engine::Vec3& position);
};

// The random source of decoration looks (trees, idle pulses). It is apart
// from the game's source so that drawing a tree never shifts the kinds of
// the tiles that follow: the engine's LooksRandom, seeded alike in every run.
engine::Random& DecorationRandom();

}  // namespace game::board
