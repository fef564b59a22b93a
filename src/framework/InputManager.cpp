/*
 * Filters raw finger callbacks and raises the touch events that other components listen to.
 * Initialize subscribes the finger handlers, and each one drops its input while _disableInput is
 * set or when its own tests on finger count, index or interface hits fail. New one-finger
 * arguments go through Raise, which stores them before sending. OnDisable removes the handlers by
 * their ids, and OnEnable adds them back. A second route raises the same start, move and end
 * events from TouchControls, once InitializeAndSubscribeInputActionEvents has been called.
 */
#include "framework/InputManager.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace brenvo_core {

void InputManager::Initialize() {
    if (_isInitialized) return;
    SubscribeFingers();
    // OnEnable reads this flag to tell whether listening was ever started; _fingersSubscribed
    // instead tells whether the handlers are attached right now.
    _isInitialized = true;
}

void InputManager::SubscribeFingers() {
    if (_fingersSubscribed) return;
    engine::Input& input = engine::Engine::Current().Input();
    // The order is the contract: tap before up, two-finger move before one-finger move.
    _tapHandler = input.onFingerUp.Add([this](const void*, const engine::Finger& f) { FingerTap(f); });
    _downHandler = input.onFingerDown.Add([this](const void*, const engine::Finger& f) { FingerDown(f); });
    _doubleMoveHandler =
        input.onFingerUpdate.Add([this](const void*, const engine::Finger& f) { DoubleFingerTouching(f); });
    _moveHandler = input.onFingerUpdate.Add([this](const void*, const engine::Finger& f) { FingerTouching(f); });
    _upHandler = input.onFingerUp.Add([this](const void*, const engine::Finger& f) { FingerUp(f); });
    _fingersSubscribed = true;
}

void InputManager::DisableEnhancedTouch() {
    // Without a current engine there is no input to remove the handlers from, so this leaves
    // early.
    if (!_fingersSubscribed || !engine::Engine::HasCurrent()) return;
    engine::Input& input = engine::Engine::Current().Input();
    input.onFingerDown.Remove(_downHandler);
    input.onFingerUpdate.Remove(_moveHandler);
    input.onFingerUp.Remove(_upHandler);
    input.onFingerUp.Remove(_tapHandler);
    input.onFingerUpdate.Remove(_doubleMoveHandler);
    _fingersSubscribed = false;
}

// A manager switched off and on again listens again; before Initialize it
// stays silent, as the registry decides when input starts.
void InputManager::OnEnable() {
    if (_isInitialized) SubscribeFingers();
}

void InputManager::OnDisable() { DisableEnhancedTouch(); }

bool InputManager::IsRaycastHittingUIObject(engine::Vec2 screenPosition) const {
    return engine::Canvas::IsPointerOverUI(screenPosition);
}

float InputManager::Now() { return static_cast<float>(engine::Engine::Current().Time().GameTime()); }

void InputManager::Raise(engine::Event<TouchEventArgs>& event, engine::Vec2 position, float time) {
    // Stored before the event is raised, so a listener that calls GetTouchEventArgs sees the
    // arguments of the event it is handling.
    _touchEventArgs.emplace(position, time);
    event.Raise(this, *_touchEventArgs);
}

// ---- Finger route ------------------------------------------------------------

namespace {

size_t ActiveFingerCount() { return engine::Engine::Current().Input().ActiveFingers().size(); }

}  // namespace

void InputManager::FingerDown(const engine::Finger& finger) {
    if (_disableInput) return;
    if (ActiveFingerCount() >= 2 || finger.index != 0) return;
    if (IsRaycastHittingUIObject(finger.position)) return;
    // Opens the gate for FingerTouching and FingerUp, which stay silent until a first finger-down
    // has passed the tests above.
    _touchStarted = true;
    Raise(OnStartTouch, finger.position, Now());
}

void InputManager::FingerTouching(const engine::Finger& finger) {
    if (_disableInput || ActiveFingerCount() >= 2 || !_touchStarted || finger.index != 0) return;
    // A resting finger sends the stored arguments again, so listeners still get an event but with
    // the earlier position and time, not the current time.
    if (finger.phase == engine::FingerPhase::Stationary && _touchEventArgs) {
        OnPerformingTouch.Raise(this, *_touchEventArgs);
        return;
    }
    Raise(OnPerformingTouch, finger.position, Now());
}

// Ignores which finger moved and reads both positions from the active list. Only counts of two and
// one change _hasDoubleTouch; going from two fingers to three leaves it true.
void InputManager::DoubleFingerTouching(const engine::Finger& /*finger*/) {
    if (_disableInput) return;
    const auto& fingers = engine::Engine::Current().Input().ActiveFingers();
    if (fingers.size() == 2) {
        // Set before the interface test, so the flag is true even when a finger over the interface
        // keeps the event from being raised.
        _hasDoubleTouch = true;
        const engine::Vec2 first = fingers[0].position;
        const engine::Vec2 second = fingers[1].position;
        if (IsRaycastHittingUIObject(first) || IsRaycastHittingUIObject(second)) return;
        const float now = Now();
        _doubleTouchEventArgs.emplace(first, second, now, now);
        OnPerformingDoubleTouch.Raise(this, *_doubleTouchEventArgs);
    } else if (fingers.size() == 1) {
        _hasDoubleTouch = false;
    }
}

void InputManager::FingerTap(const engine::Finger& finger) {
    if (_disableInput || ActiveFingerCount() >= 2 || finger.index != 0) return;
    if (IsRaycastHittingUIObject(finger.position)) return;
    // This handler runs on finger-up, so the isTap flag is what separates a tap from the end of a
    // longer touch. Unlike FingerUp, it does not look at _touchStarted.
    if (!finger.isTap) return;
    Raise(OnTap, finger.position, Now());
}

void InputManager::FingerUp(const engine::Finger& finger) {
    if (_disableInput || ActiveFingerCount() >= 2 || !_touchStarted || finger.index != 0) return;
    // A finger lifted over the interface raises no OnEndTouch, so a listener cannot count on one
    // end for each start.
    if (IsRaycastHittingUIObject(finger.position)) return;
    Raise(OnEndTouch, finger.position, Now());
}

// ---- Action route --------------------------------------------------------------

void InputManager::InitializeAndSubscribeInputActionEvents() {
    // Keeps a repeated call from building a second set of controls and attaching the three
    // handlers again.
    if (_touchControls) return;
    _touchControls = std::make_unique<TouchControls>();
    _touchControls->Enable();
    TouchControls::TouchActions& touch = _touchControls->Touch();
    touch.TouchPress().started.Add([this](const void*, const InputActionContext& c) { StartTouch(c); });
    touch.TouchInput().performed.Add([this](const void*, const InputActionContext& c) { PerformedTouch(c); });
    touch.TouchPress().canceled.Add([this](const void*, const InputActionContext& c) { EndTouch(c); });
}

void InputManager::DisableInputAction() {
    if (_touchControls) _touchControls->Disable();
}

bool InputManager::ActionPositionOverUI() const {
    // Reads _touchControls without a null test: the callers are the action handlers, which are
    // attached only after it has been created.
    return IsRaycastHittingUIObject(_touchControls->Touch().TouchPosition().ReadValue());
}

void InputManager::StartTouch(const InputActionContext& context) {
    if (_disableInput || ActionPositionOverUI()) return;
    engine::Log::Info("Start Touch");
    // A start is stamped with the action's startTime, while moves and ends use the time of their
    // own callback.
    Raise(OnStartTouch, _touchControls->Touch().TouchPosition().ReadValue(), static_cast<float>(context.startTime));
}

void InputManager::PerformedTouch(const InputActionContext& context) {
    if (_disableInput || ActionPositionOverUI()) return;
    engine::Log::Info("Perform Touch");
    Raise(OnPerformingTouch, _touchControls->Touch().TouchPosition().ReadValue(), static_cast<float>(context.time));
}

void InputManager::EndTouch(const InputActionContext& context) {
    if (_disableInput || ActionPositionOverUI()) return;
    engine::Log::Info("End Touch");
    Raise(OnEndTouch, _touchControls->Touch().TouchPosition().ReadValue(), static_cast<float>(context.time));
}

}  // namespace brenvo_core
