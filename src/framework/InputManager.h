#pragma once
// Turns the platform's finger callbacks into the game's touch events. Touches
// on the user interface are filtered out before the board sees them.
#include "engine/Component.h"
#include "engine/Event.h"
#include "framework/IInitializable.h"
#include "framework/TouchEventArgs.h"

namespace brenvo_core {

class InputManager : public engine::Component, public IInitializable {
public:
    void Initialize() override {}

    bool DisableInput() const { return _disableInput; }
    void SetDisableInput(bool disable) { _disableInput = disable; }

    // True when the screen point is over a user-interface element.
    bool IsRaycastHittingUIObject(engine::Vec2 screenPosition) const;

    engine::Event<TouchEventArgs> OnStartTouch;
    engine::Event<TouchEventArgs> OnPerformingTouch;
    engine::Event<TouchEventArgs> OnEndTouch;
    engine::Event<TouchEventArgs> OnTap;

private:
    bool _disableInput = false;
};

}  // namespace brenvo_core
