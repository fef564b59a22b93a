#pragma once
// The "+30 完美" that floats up from a scored tile. The label is a scene
// object of its own, so it outlives nothing it points at; the renderer finds
// it by this component and draws Text() at its position.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {
class Scene;
}

namespace game::board {

class FloatingScoreLabel : public engine::Component {
public:
    std::string prefix;
    std::int32_t number = 0;
    std::string suffix;
    float lifetimeSeconds = 1.2f;
    float riseSpeed = 1.5f;  // world units per second

    // Prefix and number side by side, the word after a space.
    std::string Text() const;
    float Age() const { return _age; }

    void Update() override;

private:
    float _age = 0;
};

// The label template a tile carries: the texts and motion of every label it
// creates.
struct FloatingText {
    std::string prefix;
    std::string suffix;
    float lifetimeSeconds = 1.2f;
    float riseSpeed = 1.5f;

    FloatingScoreLabel& Create(engine::Scene& scene, std::int32_t number, const engine::Vec3& position) const;
};

}  // namespace game::board
