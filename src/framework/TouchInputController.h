#pragma once
// What the framework's input controllers share: finding the input manager
// when the scene starts, listening to its one-finger events while enabled,
// and the switches of IInputController. Subclasses handle the touches.
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/IInputController.h"
#include "framework/TouchSubscription.h"

namespace brenvo_core {

class TouchInputController : public engine::Component, public IInputController {
public:
    bool DisableInput() const override { return _disableInput; }
    void SetDisableInput(bool disable) override { _disableInput = disable; }
    bool TouchStarted() const override { return _touchStarted; }
    void SetTouchStarted(bool started) override { _touchStarted = started; }
    void StartTouch(const void* /*sender*/, const TouchEventArgs& /*args*/) override {}
    void PerformingTouch(const void* /*sender*/, const TouchEventArgs& /*args*/) override {}
    void EndTouch(const void* /*sender*/, const TouchEventArgs& /*args*/) override {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    bool _disableInput = false;
    bool _touchStarted = false;

private:
    void Subscribe();

    engine::Ref<InputManager> _inputManager;
    TouchSubscription _subscription;
};

}  // namespace brenvo_core
