#include "framework/Fader.h"

#include <stdexcept>

#include "engine/Engine.h"

namespace brenvo_core {

void Fader::Awake() {
    _fadeImg = GetComponent<engine::UiImage>();
    if (!_fadeImg) throw std::runtime_error("FadeImg not found! From Fader!");
    _canvasGroup = GetComponent<engine::UiCanvasGroup>();
    if (!_canvasGroup) throw std::runtime_error("CanvasGroup not found! From Fader!");
    _canvasGroup->alpha = 0;
}

// A fader that failed to find its parts in Awake stays still.
void Fader::FadeInOut() {
    if (_isFading || !_fadeImg || !_canvasGroup) return;
    StartRoutine(FadeInOutRoutine());
}

void Fader::Fade() {
    if (_isFading || !_fadeImg || !_canvasGroup) return;
    _isFadeIn = !_isFadeIn;
    _fadeImg->SetEnabled(true);
    StartRoutine(FadeRoutine(Alpha(), _isFadeIn ? 1.0f : 0.0f, _isFadeIn));
}

// The level changes while the screen is covered: the game manager waits the
// same fadeInDuration + waitDuration before it loads the level.
engine::Routine Fader::FadeInOutRoutine() {
    _fadeImg->SetEnabled(true);
    StartRoutine(FadeRoutine(Alpha(), 1.0f, true));
    co_await engine::WaitForSeconds{fadeInDuration + waitDuration};
    co_await FadeRoutine(Alpha(), 0.0f, false);
}

engine::Routine Fader::FadeRoutine(float start, float end, bool isFadeIn) {
    _isFading = true;
    const float duration = isFadeIn ? fadeInDuration : fadeOutDuration;
    _fadeCurve = engine::AnimationCurve::EaseInOut(0, start, duration, end);
    float counter = 0;
    // Runs at least once, so a zero duration still lands on the end value.
    do {
        counter += engine::Engine::Current().Time().DeltaTime();
        if (_canvasGroup) _canvasGroup->alpha = _fadeCurve.Evaluate(counter);
        co_await engine::NextFrame{};
    } while (counter < duration);
    // A clear cover that stayed enabled would still take every touch.
    if (!isFadeIn && _fadeImg) _fadeImg->SetEnabled(false);
    _isFading = false;
}

}  // namespace brenvo_core
