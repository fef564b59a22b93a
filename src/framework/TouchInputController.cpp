/*
 * Connects the three touch handlers to the input manager's events while the component is enabled;
 * Start looks the manager up, and OnEnable subscribes again after a disable.
 */
#include "framework/TouchInputController.h"

#include "framework/Singleton.h"

namespace brenvo_core {

void TouchInputController::Start() {
    _inputManager = Singleton::Get<InputManager>();
    Subscribe();
}

void TouchInputController::OnEnable() {
    if (HasStarted()) Subscribe();
}

void TouchInputController::OnDisable() { _subscription.Clear(); }

void TouchInputController::Subscribe() {
    InputManager* input = _inputManager.Get();
    // The Active test keeps a repeated call from adding the handlers twice, which would deliver
    // each touch two times.
    if (!input || _subscription.Active()) return;
    _subscription.Add(*input, input->OnStartTouch, [this](const void* s, const TouchEventArgs& a) { StartTouch(s, a); });
    _subscription.Add(*input, input->OnPerformingTouch,
                      [this](const void* s, const TouchEventArgs& a) { PerformingTouch(s, a); });
    _subscription.Add(*input, input->OnEndTouch, [this](const void* s, const TouchEventArgs& a) { EndTouch(s, a); });
}

}  // namespace brenvo_core
