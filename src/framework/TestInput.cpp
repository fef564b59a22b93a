/*
 * Moves its object to the touched point while enabled: Awake finds the input manager and camera,
 * OnEnable subscribes Move, and OnDisable drops the subscription.
 */
#include "framework/TestInput.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace brenvo_core {

void TestInput::Awake() {
    _inputManager = engine::FindObjectOfType<InputManager>();
    _cameraMain = engine::Camera::Main();
}

void TestInput::OnEnable() {
    InputManager* input = _inputManager.Get();
    // An active subscription is kept, so Move is never added twice.
    if (!input || _subscription.Active()) return;
    _subscription.Add(*input, input->OnPerformingTouch, [this](const void*, const TouchEventArgs& a) { Move(a); });
}

void TestInput::OnDisable() { _subscription.Clear(); }

void TestInput::Move(const TouchEventArgs& args) {
    engine::Camera* camera = _cameraMain.Get();
    if (!camera) return;
    const engine::Vec3 position = transform().Position();
    const engine::Ray ray = camera->ScreenPointToRay(args.Position);
    // Uses the object's present distance from the camera as the length along the ray; only x and y
    // are taken from the result.
    const engine::Vec3 point = ray.At(glm::distance(camera->transform().Position(), position));
    transform().SetPosition({point.x, point.y, position.z});
}

}  // namespace brenvo_core
