#pragma once
// A tree of a forest piece: each one turned and stretched at random when
// created, so that no two forests look alike.
#include "engine/Component.h"
#include "engine/Random.h"

namespace game::board {

class Tree : public engine::Component {
public:
    static constexpr float MinHeightScale = 3.0f;
    static constexpr float MaxHeightScale = 5.5f;

    void Awake() override;
};

// The random source of decoration looks (trees, idle pulses). It is apart
// from the game's source so that drawing a tree never shifts the kinds of
// the tiles that follow: the engine's LooksRandom, seeded alike in every run.
engine::Random& DecorationRandom();

}  // namespace game::board
