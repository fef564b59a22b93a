#pragma once
// Turns a target about the vertical axis with the finger, between
// leftYAngle and rightYAngle (signed degrees). Moves shorter than
// minSwerveDistance pixels are ignored.
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/TouchInputController.h"

namespace brenvo_core {

class HorizontalRotateSwerveInputController : public TouchInputController {
public:
    // Editor values.
    float swerveSpeed = 10.0f;        // degrees per pixel of travel per second
    float minSwerveDistance = 2.0f;   // pixels
    float leftYAngle = -30.0f;
    float rightYAngle = 30.0f;
    float cameraIdleTime = 0.0f;  // exposed to the editor; nothing reads it
    engine::Ref<engine::GameObject> targetTransform;

    bool CanRotate = true;

    void PerformingTouch(const void* sender, const TouchEventArgs& args) override;
    void EndTouch(const void* sender, const TouchEventArgs& args) override;

private:
    std::optional<TouchEventArgs> _previousTouch;
};

}  // namespace brenvo_core
