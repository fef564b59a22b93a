#pragma once
// The full-screen cover between levels, on an object with an image and a
// canvas group: FadeInOut covers the screen, holds, and uncovers it; Fade
// toggles between covered and clear. Opacity follows an ease-in-out curve.
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/UiCanvasGroup.h"
#include "engine/UiImage.h"

namespace brenvo_core {

class Fader : public engine::Component {
public:
    // Throws when the object lacks its image or its canvas group.
    void Awake() override;

    void FadeInOut();
    void Fade();
    bool IsFading() const { return _isFading; }
    float Alpha() const { return _canvasGroup ? _canvasGroup->alpha : 0.0f; }

    float FadeInDuration() const { return fadeInDuration; }
    float WaitDuration() const { return waitDuration; }
    float FadeOutDuration() const { return fadeOutDuration; }

    // Editor values.
    float fadeInDuration = 0.5f;
    float waitDuration = 0.2f;
    float fadeOutDuration = 0.5f;

private:
    engine::Routine FadeInOutRoutine();
    engine::Routine FadeRoutine(float start, float end, bool isFadeIn);

    engine::Ref<engine::UiImage> _fadeImg;
    engine::Ref<engine::UiCanvasGroup> _canvasGroup;
    engine::AnimationCurve _fadeCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool _isFadeIn = false;
    bool _isFading = false;
};

}  // namespace brenvo_core
