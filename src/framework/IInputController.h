/*
 * Sets the contract for touch listeners: a disable switch, a touch-started flag and three handlers
 * for the start, move and end of a touch, which take the same sender and arguments that
 * InputManager's events raise.
 */
#pragma once
// A component that listens to the input manager's one-finger events.
#include "framework/TouchEventArgs.h"

namespace brenvo_core {

class IInputController {
public:
    virtual ~IInputController() = default;
    virtual bool DisableInput() const = 0;
    virtual void SetDisableInput(bool disable) = 0;
    virtual bool TouchStarted() const = 0;
    virtual void SetTouchStarted(bool started) = 0;
    virtual void StartTouch(const void* sender, const TouchEventArgs& args) = 0;
    virtual void PerformingTouch(const void* sender, const TouchEventArgs& args) = 0;
    virtual void EndTouch(const void* sender, const TouchEventArgs& args) = 0;
};

}  // namespace brenvo_core
