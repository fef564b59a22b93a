/*
 * Records where and when a touch starts and ends, then classifies the travel between the two.
 * Swipe keeps its last value when a touch does not qualify.
 */
#include "framework/SwipeInputController.h"


namespace brenvo_core {

void SwipeInputController::StartTouch(const void* /*sender*/, const TouchEventArgs& args) {
    if (_disableInput) return;
    _touchStarted = true;
    _startPos = args.Position;
    _startTime = args.Time;
}

void SwipeInputController::EndTouch(const void* /*sender*/, const TouchEventArgs& args) {
    if (_disableInput) return;
    _touchStarted = false;
    _endPos = args.Position;
    _endTime = args.Time;
    DetectSwipe();
}

void SwipeInputController::DetectSwipe() {
    const engine::Vec2 travel = _endPos - _startPos;
    // The length test also keeps a zero vector away from normalize.
    if (glm::length(travel) < MinimumSwipeDistance || _endTime - _startTime > MaximumTime) return;
    const engine::Vec2 direction = glm::normalize(travel);
    // Above 0.9 means within about 25 degrees of an axis, so at most one test passes: (30, 10)
    // gives 0.95 for Right, (30, 20) only 0.83 and no change.
    if (glm::dot(direction, engine::Vec2(0, 1)) > DirectionThreshold) _swipe = SwipeType::Up;
    if (glm::dot(direction, engine::Vec2(1, 0)) > DirectionThreshold) _swipe = SwipeType::Right;
    if (glm::dot(direction, engine::Vec2(-1, 0)) > DirectionThreshold) _swipe = SwipeType::Left;
    if (glm::dot(direction, engine::Vec2(0, -1)) > DirectionThreshold) _swipe = SwipeType::Down;
}

}  // namespace brenvo_core
