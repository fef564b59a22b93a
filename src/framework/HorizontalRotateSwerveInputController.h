#pragma once
// Turns a target about the vertical axis with the finger, between
// leftYAngle and rightYAngle (signed degrees). Moves shorter than
// minSwerveDistance pixels are ignored.
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/IInputController.h"
#include "framework/TouchSubscription.h"

namespace brenvo_core {

class HorizontalRotateSwerveInputController : public engine::Component, public IInputController {
public:
    // Editor values.
    float swerveSpeed = 10.0f;        // degrees per pixel of travel per second
    float minSwerveDistance = 2.0f;   // pixels
    float leftYAngle = -30.0f;
    float rightYAngle = 30.0f;
    engine::Ref<engine::GameObject> targetTransform;

    bool CanRotate = true;

    bool DisableInput() const override { return _disableInput; }
    void SetDisableInput(bool disable) override { _disableInput = disable; }
    bool TouchStarted() const override { return _touchStarted; }
    void SetTouchStarted(bool started) override { _touchStarted = started; }
    void StartTouch(const void* /*sender*/, const TouchEventArgs& /*args*/) override {}
    void PerformingTouch(const void* sender, const TouchEventArgs& args) override;
    void EndTouch(const void* sender, const TouchEventArgs& args) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();

    std::optional<TouchEventArgs> _previousTouch;
    bool _disableInput = false;
    bool _touchStarted = false;
    engine::Ref<InputManager> _inputManager;
    TouchSubscription _subscription;
};

}  // namespace brenvo_core
