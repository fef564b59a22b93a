/*
 * Create turns a tile's template into a scene object carrying a label; from then on Update lifts
 * the label each frame and destroys the whole object once its age reaches the lifetime.
 */
#include "board/FloatingScoreLabel.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game::board {

std::string FloatingScoreLabel::Text() const { return prefix + std::to_string(number) + " " + suffix; }

void FloatingScoreLabel::Update() {
    const float dt = engine::Engine::Current().Time().DeltaTime();
    _age += dt;
    if (_age >= lifetimeSeconds) {
        engine::Destroy(gameObject());
        return;
    }
    // Scaled by the frame time, so the climb doesn't depend on the frame rate: at 1.5 units per
    // second a 0.02 second frame adds 0.03.
    transform().SetPosition(transform().Position() + engine::kUp * (riseSpeed * dt));
}

FloatingScoreLabel& FloatingText::Create(engine::Scene& scene, std::int32_t number, const engine::Vec3& position) const {
    engine::GameObject& object = scene.CreateObject("FloatingScoreLabel");
    object.transform().SetPosition(position);
    auto& label = object.AddComponent<FloatingScoreLabel>();
    label.prefix = prefix;
    label.number = number;
    label.suffix = suffix;
    label.lifetimeSeconds = lifetimeSeconds;
    label.riseSpeed = riseSpeed;
    return label;
}

}  // namespace game::board
