#pragma once
// Drags a target sideways with the finger, inside -xBound..xBound. A move
// counts from the last move that was used, so moves shorter than
// MinSwerveDistance pixels add up until they pass it.
#include <optional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/TouchInputController.h"

namespace brenvo_core {

class HorizontalSwerveInputController : public TouchInputController {
public:
    // Editor values; the first three are defaults of their remote keys.
    float swerveSpeed = 10.0f;         // world units per second at most
    float minDistanceToMove = 0.01f;   // world units per pixel of finger travel
    float minSwerveDistance = 2.0f;    // pixels
    float xBound = 3.0f;
    engine::Ref<engine::GameObject> targetTransform;

    float SwerveSpeed() const;
    float MinDistanceToMove() const;
    float MinSwerveDistance() const;

    void StartTouch(const void* sender, const TouchEventArgs& args) override;
    void PerformingTouch(const void* sender, const TouchEventArgs& args) override;

private:
    std::optional<TouchEventArgs> _previousTouch;
};

}  // namespace brenvo_core
