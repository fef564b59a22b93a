#pragma once
// A sample listener: its object follows the finger over the world, at the
// depth it had from the camera, keeping its own z.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/TouchSubscription.h"

namespace brenvo_core {

class TestInput : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Move(const TouchEventArgs& args);

    engine::Ref<InputManager> _inputManager;
    engine::Ref<engine::Camera> _cameraMain;
    TouchSubscription _subscription;
};

}  // namespace brenvo_core
