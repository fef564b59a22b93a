#pragma once
// An animated on/off switch: a track whose colour says the state and a knob
// that slides from one end to the other. A switch flips `isOn` once its knob
// has arrived; a press during a slide first lands the running one, so every
// press is exactly one flip and the switch never drifts from the setting it shows.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiCanvasGroup.h"
#include "engine/UiElement.h"
#include "engine/UiImage.h"

class ToggleController : public engine::Component {
public:
    bool isOn = false;
    engine::Color toggleOnBGImage;
    engine::Color toggleOffBGImage;
    engine::Ref<engine::UiImage> toggleBgImage;
    engine::Ref<engine::UiElement> toggle;  // the switch's rectangle
    engine::Ref<engine::UiElement> handle;  // the knob's rectangle
    float handleSize = 0;
    float onPosX = 0;
    float offPosX = 0;
    float handleOffset = 0;
    float speed = 5;  // animation progress per second
    // Animation progress 0..1; each switch has its own, so two can slide at once.
    float t = 0;
    bool switching = false;

    // Lays the switch out for `isOn`: knob at its end, track in its colour.
    void SetupToggle();
    void Switching();
    void Update() override;
    void Toggle(bool toggleStatus);
    void SmoothMove(engine::UiElement& toggleHandle, float startPosX, float endPosX);
    engine::Color SmoothColor(const engine::Color& startCol, const engine::Color& endCol);
    void Transparency(engine::UiCanvasGroup& alphaObj, float startAlpha, float endAlpha);
    void StopSwitching();

private:
    void Advance();
    void PlaceHandle(float x);
};

// The switch's touch: a press on it starts the slide of the ToggleController
// on its object (or its parent's).
class ToggleButton : public engine::Component {
public:
    engine::Ref<ToggleController> toggle;

    void Awake() override;
    void OnBeginDrag();
    void OnDrag() {}
};
