#pragma once
// The dust that puffs up around a placed tile: a wall of dust on every edge
// that faces a placed neighbour, and a corner piece where two such edges meet.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Object.h"

namespace game::board {

class PlaceParticleConfigurator : public engine::Component {
public:
    static constexpr float PlaySeconds = 0.6f;

    // Editor values. The walls hang under the parent particle, which is
    // active only while the dust plays, so a switched-on wall shows just then.
    engine::Ref<engine::GameObject> parentParticle;
    std::array<engine::Ref<engine::GameObject>, 6> particleWalls;  // one per edge
    std::array<engine::Ref<engine::GameObject>, 6> betweenWalls;   // corner between edge i and i + 1

    // tileIndex: six characters, "1" where the neighbour across that edge holds a tile.
    void SetParticleWalls(const std::string& tileIndex, const engine::Vec3& pos);

    bool IsPlaying() const { return parentParticle && parentParticle->ActiveSelf(); }

private:
    void Play();
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool on);
};

}  // namespace game::board
