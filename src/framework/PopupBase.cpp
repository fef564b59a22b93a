/*
 * Runs the life of one popup window: wiring at build, the animated opening, and the close.
 * OnPopupOpened records the rest pose and starts the routine that openingType picks, which runs
 * the backdrop's fade beside the body's animation and clears IsLoading when the body is done.
 * Routines started along the way go through Track, so that a close or a new opening can cut them
 * off with StopOpening and put the recorded pose back. BuildPopup has to come before the first
 * opening, since it wires the close button.
 */
#include "framework/PopupBase.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/GameManagerHooks.h"
#include "framework/PopupManager.h"

namespace brenvo_core {
namespace {

float FrameTime() { return engine::Engine::Current().Time().DeltaTime(); }

}  // namespace

game::GameManager* PopupBase::GameManager() const { return GameManagerHooks::Find(); }

void PopupBase::RegisterEvents() {
    // The handler captures this and stays on across the closes of a persistent popup, which is not
    // built again; only the destroying close removes it.
    if (engine::UiButton* button = closeButton.Get())
        _closeHandler = button->onClick.Add([this](const void*, const engine::EventArgs&) { OnCloseButtonClicked(); });
}

void PopupBase::UnregisterEvents() {
    if (engine::UiButton* button = closeButton.Get()) button->onClick.Remove(_closeHandler);
    _closeHandler = 0;
}

void PopupBase::BuildPopup() {
    game::GameManager* gameManager = GameManager();
    _audioManager = gameManager && GameManagerHooks::audioManagerOf ? GameManagerHooks::audioManagerOf(*gameManager) : nullptr;
    RegisterEvents();
    SetButtons();
    OnBuilt.Raise(this);
    _isBuilt = true;
}

void PopupBase::SetButtons() {
    if (engine::UiButton* button = closeButton.Get()) button->gameObject().SetActive(hasCloseButton);
}

void PopupBase::OnPopupOpened() {
    if (IsLoading) return;
    if (isPersistent) gameObject().SetActive(true);
    _isOpen = true;
    // Set before the routine starts, because the routine clears it at its end; set afterwards, it
    // could overwrite that and block later openings.
    IsLoading = true;
    StopOpening();  // a backdrop still fading from the last opening
    // Must follow StopOpening and precede the new animation. With a backdrop of alpha 0.6 caught
    // at 0.3, reading the pose first would make 0.3 the alpha that later openings fade to.
    _restPose = CurrentPose();
    Track(OpeningRoutineMain());
    OnOpened.Raise(this);
}

engine::Routine PopupBase::OpeningRoutineMain() {
    switch (openingType) {
    case OpeningType::Position: co_await PositionOpening(); break;
    case OpeningType::SyncedPositionAndScale: co_await PositionAndScaleSyncOpening(); break;
    case OpeningType::Scale:
    default: co_await ScaleOpening(); break;
    }
}

engine::Routine PopupBase::ScaleOpening() {
    // The fade is started but not awaited, so IsLoading follows the body alone: with a 2 second
    // fade and a 1 second body it clears after 1 second while the backdrop goes on fading.
    Track(FillImageAlpha(backgroundImage, fillBackgroundImageAlphaDuration));
    co_await ScaleOpen(midGroundImage, openingDuration, false);
    OnPopupLoadingEnd();
}

engine::Routine PopupBase::PositionAndScaleSyncOpening() {
    Track(FillImageAlpha(backgroundImage, fillBackgroundImageAlphaDuration));
    // Runs alongside the awaited scaling for the same duration; one writes the position and the
    // other the scale, so they do not disturb each other.
    Track(PositionOpen(midGroundImage, openingDuration));
    co_await ScaleOpen(midGroundImage, openingDuration, false);
    OnPopupLoadingEnd();
}

engine::Routine PopupBase::PositionOpening() {
    Track(FillImageAlpha(backgroundImage, fillBackgroundImageAlphaDuration));
    co_await PositionOpen(midGroundImage, openingDuration);
    OnPopupLoadingEnd();
}

void PopupBase::OnPopupLoadingEnd() { IsLoading = false; }

void PopupBase::OnPopupClosed() {
    // A second close, or a close of a popup never opened, would destroy or
    // hide nothing new but open one more queued popup.
    if (!_isOpen) return;
    // Cleared first, so that a handler below that closes this popup again returns at once and
    // ActivePopups no longer lists it.
    _isOpen = false;
    StopOpening();
    // A stopped routine never reaches OnPopupLoadingEnd; without this a persistent popup closed
    // halfway would ignore its next opening.
    IsLoading = false;
    if (isPersistent) {
        gameObject().SetActive(false);
    } else {
        UnregisterEvents();
        engine::Destroy(gameObject());
    }
    // The next queued popup opens inside this call, so handlers of OnClosed may already find it
    // open.
    if (PopupManager* manager = PopupManager::Instance()) manager->LoadNextPopup.Raise(this);
    OnClosed.Raise(this);
}

void PopupBase::OnCloseButtonClicked() { OnPopupClosed(); }

engine::Routine PopupBase::FillImageAlpha(engine::Ref<engine::UiImage> targetImage, float duration) {
    if (!targetImage) co_return;
    // The alpha the image has now is the goal: 0.8 gives 0.4 at half the duration. A duration of
    // zero skips the loop and leaves it at 0.8.
    const float targetAlpha = targetImage->color.a;
    float timer = 0;
    while (timer < duration) {
        timer += FrameTime();
        if (!targetImage) co_return;
        targetImage->color.a = targetAlpha * std::clamp(timer / duration, 0.0f, 1.0f);
        if (timer >= duration) break;
        co_await engine::NextFrame{};
    }
    if (targetImage) targetImage->color.a = targetAlpha;
}

engine::Routine PopupBase::DelayOpen(engine::Ref<engine::GameObject> targetObject, float delayTime) {
    if (!targetObject) co_return;
    targetObject->SetActive(false);
    co_await engine::WaitForSeconds{delayTime};
    if (targetObject) targetObject->SetActive(true);
}

engine::Routine PopupBase::ScaleOpen(engine::Ref<engine::GameObject> targetObject, float duration, bool isReverse) {
    if (!targetObject) co_return;
    engine::Vec3 start(0.0f);
    engine::Vec3 end = targetObject->transform().LocalScale();
    // Reversed, the body shrinks from its present scale to zero.
    if (isReverse) std::swap(start, end);
    targetObject->transform().SetLocalScale(start);
    float timer = 0;
    while (timer < duration) {
        timer += FrameTime();
        if (!targetObject) co_return;
        // Leaves before the curves are read, so the last step sets the exact end scale whatever
        // the curves give at 1.
        if (timer >= duration) break;
        const float t = timer / duration;
        // Not clamped: a curve may overshoot for a bounce.
        const engine::Vec3 factor(scaleCurveX.Evaluate(t), scaleCurveY.Evaluate(t), scaleCurveZ.Evaluate(t));
        // A factor of 1.1 takes a body of scale 1 to 1.1, and in reverse to -0.1.
        targetObject->transform().SetLocalScale(start + (end - start) * factor);
        co_await engine::NextFrame{};
    }
    if (targetObject) targetObject->transform().SetLocalScale(end);
}

// UI objects sit at their anchored (local) position; that is the position scaled here.
engine::Routine PopupBase::PositionOpen(engine::Ref<engine::GameObject> targetObject, float duration) {
    if (!targetObject) co_return;
    const engine::Vec3 rest = targetObject->transform().LocalPosition();
    float timer = 0;
    while (timer < duration) {
        timer += FrameTime();
        if (!targetObject) co_return;
        const float t = std::min(timer / duration, 1.0f);
        const engine::Vec3 factor(offsetCurveX.Evaluate(t), offsetCurveY.Evaluate(t), offsetCurveZ.Evaluate(t));
        // The factor multiplies the resting position: 200 at factor 0.5 is 100, and an axis
        // resting at 0 does not move. The last value also comes from the curves, so they must
        // reach 1 at time 1 for the body to end at rest.
        targetObject->transform().SetLocalPosition(rest * factor);
        if (timer >= duration) break;
        co_await engine::NextFrame{};
    }
}

PopupBase::RestPose PopupBase::CurrentPose() const {
    RestPose pose;
    if (engine::GameObject* body = midGroundImage.Get()) {
        pose.bodyScale = body->transform().LocalScale();
        pose.bodyPosition = body->transform().LocalPosition();
    }
    if (engine::UiImage* backdrop = backgroundImage.Get()) pose.backdropAlpha = backdrop->color.a;
    return pose;
}

void PopupBase::Restore(const RestPose& pose) {
    if (engine::GameObject* body = midGroundImage.Get()) {
        body->transform().SetLocalScale(pose.bodyScale);
        body->transform().SetLocalPosition(pose.bodyPosition);
    }
    if (engine::UiImage* backdrop = backgroundImage.Get()) backdrop->color.a = pose.backdropAlpha;
}

engine::RoutineHandle PopupBase::Track(engine::Routine routine) {
    const engine::RoutineHandle handle = StartRoutine(std::move(routine));
    _openingRoutines.push_back(handle);
    return handle;
}

// Stops what is left of the opening animation and puts the popup in its rest pose.
void PopupBase::StopOpening() {
    bool stopped = false;
    for (engine::RoutineHandle handle : _openingRoutines) {
        if (!engine::Engine::Current().Scheduler().IsRunning(handle)) continue;
        StopRoutine(handle);
        stopped = true;
    }
    _openingRoutines.clear();
    // Only when something was cut off: on a first opening _restPose still holds its defaults,
    // which would overwrite the template's own pose.
    if (stopped) Restore(_restPose);
}

}  // namespace brenvo_core
