#pragma once
// Reads a quick straight swipe: a touch that travels at least
// MinimumSwipeDistance pixels within MaximumTime seconds along one of the
// four screen directions sets Swipe. Diagonal swipes change nothing.
#include "engine/Component.h"
#include "engine/MathUtil.h"
#include "framework/TouchInputController.h"

namespace brenvo_core {

enum class SwipeType { Left = 0, Right = 1, Up = 2, Down = 3 };

class SwipeInputController : public TouchInputController {
public:
    static constexpr float MinimumSwipeDistance = 0.2f;
    static constexpr float MaximumTime = 0.1f;
    static constexpr float DirectionThreshold = 0.9f;  // dot product with the direction

    SwipeType Swipe() const { return _swipe; }

    void StartTouch(const void* sender, const TouchEventArgs& args) override;
    void EndTouch(const void* sender, const TouchEventArgs& args) override;

private:
    void DetectSwipe();

    engine::Vec2 _startPos{0, 0};
    float _startTime = 0;
    engine::Vec2 _endPos{0, 0};
    float _endTime = 0;
    SwipeType _swipe = SwipeType::Left;
};

}  // namespace brenvo_core
