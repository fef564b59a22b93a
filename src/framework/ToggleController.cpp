/*
 * Slides a switch's knob and flips its state at the end. A ToggleButton press calls Switching,
 * Update then moves the knob a step per frame through Toggle, and StopSwitching ends the slide.
 * During the slide isOn still holds the old state, which tells Toggle the direction.
 */
#include "framework/ToggleController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/UiButton.h"

void ToggleController::SetupToggle() {
    // Sizes are known as soon as the layout exists, so no frame is waited for.
    if (!toggle || !handle) return;
    handleSize = handle->sizeDelta.x;
    // Leaves a gap of a tenth of the knob at the end: a track of 100 and a knob of 40 give 50 - 20
    // - 4 = 26, and -26 for off.
    onPosX = toggle->sizeDelta.x / 2 - handleSize / 2 - 0.1f * handleSize;
    offPosX = -onPosX;
    if (toggleBgImage) toggleBgImage->color = isOn ? toggleOnBGImage : toggleOffBGImage;
    PlaceHandle(isOn ? onPosX : offPosX);
}

void ToggleController::Switching() {
    if (switching) {  // land the running slide first: one press, one flip
        t = 1.0f;
        Toggle(isOn);
        // StopSwitching needs t strictly above 1, which a frame of zero length would not give. It
        // flips isOn, so the new slide starts from the landed state.
        t = 1.0f + 1e-3f;
        StopSwitching();
    }
    switching = true;
}

void ToggleController::Update() {
    if (!switching) return;
    Toggle(isOn);
    StopSwitching();
}

void ToggleController::Toggle(bool toggleStatus) {
    // The argument is the state being left, so the track takes the target's colour as the slide
    // begins.
    if (toggleBgImage) toggleBgImage->color = toggleStatus ? toggleOffBGImage : toggleOnBGImage;
    if (!handle) return;
    if (toggleStatus)
        SmoothMove(*handle, onPosX, offPosX);
    else
        SmoothMove(*handle, offPosX, onPosX);
}

// Each call advances t itself, as do SmoothColor and Transparency, so two calls in one frame
// double the pace. At speed 5 a 0.1 s frame brings t to 0.5, halfway.
void ToggleController::SmoothMove(engine::UiElement& toggleHandle, float startPosX, float endPosX) {
    Advance();
    const float k = std::clamp(t, 0.0f, 1.0f);
    toggleHandle.transform().SetLocalPosition({startPosX + (endPosX - startPosX) * k, 0, 0});
}

engine::Color ToggleController::SmoothColor(const engine::Color& startCol, const engine::Color& endCol) {
    Advance();
    return engine::Color::Lerp(startCol, endCol, std::clamp(t, 0.0f, 1.0f));
}

void ToggleController::Transparency(engine::UiCanvasGroup& alphaObj, float startAlpha, float endAlpha) {
    Advance();
    alphaObj.alpha = startAlpha + (endAlpha - startAlpha) * std::clamp(t, 0.0f, 1.0f);
}

void ToggleController::StopSwitching() {
    if (t <= 1.0f) return;
    switching = false;
    t = 0;
    isOn = !isOn;
}

void ToggleController::Advance() { t += speed * engine::Engine::Current().Time().DeltaTime(); }

void ToggleController::PlaceHandle(float x) {
    if (handle) handle->transform().SetLocalPosition({x, 0, 0});
}

void ToggleButton::Awake() {
    // An assigned controller wins, then one on this object, then the parent's.
    if (!toggle) toggle = GetComponent<ToggleController>();
    if (!toggle && transform().Parent()) toggle = transform().Parent()->gameObject().GetComponent<ToggleController>();
    // Our buttons report a finished press; that is where the slide starts.
    if (auto* button = GetComponent<engine::UiButton>())
        button->onClick.Add([this](const void*, const engine::EventArgs&) { OnBeginDrag(); });
}

void ToggleButton::OnBeginDrag() {
    if (toggle) toggle->Switching();
}
