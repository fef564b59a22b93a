#pragma once
// Turns the platform's finger callbacks into the game's touch events. Only
// the first finger drives the one-finger events, touches on the user
// interface are filtered out before the board sees them, and the whole
// manager can be switched off (while the settings panel is open).
//
// Order of the events: the finger handlers are subscribed so that a lifting
// finger gets the tap test before the touch end, and a moving finger the
// two-finger test before the one-finger move. A short touch on the board
// thus raises OnStartTouch, maybe some OnPerformingTouch, OnTap, OnEndTouch.
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "framework/DoubleTouchEventArgs.h"
#include "framework/IInitializable.h"
#include "framework/TouchControls.h"
#include "framework/TouchEventArgs.h"

namespace brenvo_core {

class InputManager : public engine::Component, public IInitializable {
public:
    // Subscribes the finger handlers, once for the life of the component.
    void Initialize() override;

    bool DisableInput() const { return _disableInput; }
    void SetDisableInput(bool disable) { _disableInput = disable; }
    void ListenInputStatus(bool status) { SetDisableInput(status); }
    // True while exactly two fingers are down and moving.
    bool HasDoubleTouch() const { return _hasDoubleTouch; }
    // The arguments of the last event raised, or nullptr before the first.
    const TouchEventArgs* GetTouchEventArgs() const { return _touchEventArgs ? &*_touchEventArgs : nullptr; }
    const game::DoubleTouchEventArgs* GetDoubleTouchEventArgs() const {
        return _doubleTouchEventArgs ? &*_doubleTouchEventArgs : nullptr;
    }

    // True when the screen point is over a user-interface element.
    bool IsRaycastHittingUIObject(engine::Vec2 screenPosition) const;

    // The platform's finger callbacks; only the engine's input calls them.
    void FingerDown(const engine::Finger& finger);
    void FingerTouching(const engine::Finger& finger);
    void DoubleFingerTouching(const engine::Finger& finger);
    void FingerTap(const engine::Finger& finger);
    void FingerUp(const engine::Finger& finger);

    // The route through the input-actions asset, kept beside the finger
    // route; Initialize does not start it.
    void InitializeAndSubscribeInputActionEvents();
    void DisableInputAction();

    // Sender: this manager.
    engine::Event<TouchEventArgs> OnStartTouch;
    engine::Event<TouchEventArgs> OnPerformingTouch;
    engine::Event<TouchEventArgs> OnEndTouch;
    engine::Event<TouchEventArgs> OnTap;
    engine::Event<game::DoubleTouchEventArgs> OnPerformingDoubleTouch;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SubscribeFingers();
    void DisableEnhancedTouch();
    void StartTouch(const InputActionContext& context);
    void PerformedTouch(const InputActionContext& context);
    void EndTouch(const InputActionContext& context);
    bool ActionPositionOverUI() const;
    void Raise(engine::Event<TouchEventArgs>& event, engine::Vec2 position, float time);
    static float Now();

    std::unique_ptr<TouchControls> _touchControls;
    std::optional<TouchEventArgs> _touchEventArgs;
    std::optional<game::DoubleTouchEventArgs> _doubleTouchEventArgs;
    bool _touchStarted = false;  // set by the first accepted finger-down, never cleared
    bool _disableInput = false;
    bool _isInitialized = false;
    bool _hasDoubleTouch = false;
    bool _fingersSubscribed = false;
    engine::HandlerId _tapHandler = 0;
    engine::HandlerId _downHandler = 0;
    engine::HandlerId _doubleMoveHandler = 0;
    engine::HandlerId _moveHandler = 0;
    engine::HandlerId _upHandler = 0;
};

}  // namespace brenvo_core
