#pragma once
// A modal window over the game. The popup manager copies a popup from its
// template, builds it once and opens it; closing hides a persistent popup (the
// next open of its type shows it again) and destroys any other.
//
//   build    take the audio manager, wire the close button, show or hide it,
//            raise OnBuilt
//   open     activate, start the opening animation (the backdrop fades in, the
//            window body scales or slides in), raise OnOpened at once
//   close    hide or destroy, let the manager open the next queued popup,
//            raise OnClosed
//
// Subclasses override BuildPopup, OnPopupOpened, OnPopupClosed and
// OnCloseButtonClicked and call the base version. A popup's full-screen
// backdrop is a raycast target, so while it is up the input manager's UI hit
// test says every touch is on the UI and the board sees none.
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "framework/AudioManager.h"
#include "framework/PopupType.h"

namespace game {
class GameManager;
}

namespace brenvo_core {

class PopupBase : public engine::Component {
public:
    // The render layer of objects shown inside popups.
    static constexpr const char* PopupLayerKey = "PopupItem";

    bool isPersistent = false;
    float openingDuration = 1;                   // seconds of the scale and position animations
    float fillBackgroundImageAlphaDuration = 1;  // seconds of the backdrop's fade-in
    bool hasCloseButton = false;
    PopupType popupType = PopupType::PopupClaim;  // set from the template entry by the manager
    OpeningType openingType = OpeningType::Scale;
    engine::Ref<engine::UiButton> closeButton;       // optional
    engine::Ref<engine::UiImage> backgroundImage;    // the full-screen backdrop that fades in
    engine::Ref<engine::GameObject> midGroundImage;  // the window body that scales or moves in
    // Interpolation factor per axis of the scale animation over 0..1.
    engine::AnimationCurve scaleCurveX = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve scaleCurveY = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve scaleCurveZ = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Factor per axis applied to the body's position in the position animation.
    engine::AnimationCurve offsetCurveX = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::AnimationCurve offsetCurveY = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::AnimationCurve offsetCurveZ = engine::AnimationCurve::Linear(0, 1, 1, 1);

    bool IsLoading = false;  // an opening animation runs; open requests meanwhile are ignored

    engine::Event<> OnBuilt;   // sender: the popup
    engine::Event<> OnOpened;
    engine::Event<> OnClosed;

    bool IsBuilt() const { return _isBuilt; }
    // Opened and not closed since.
    bool IsOpen() const { return _isOpen; }
    engine::UiButton* CloseButton() const { return closeButton.Get(); }
    // Taken from the game manager when the popup is built; nullptr without one.
    brenvo_core::AudioManager* AudioManager() const { return _audioManager.Get(); }
    game::GameManager* GameManager() const;

    virtual void RegisterEvents();
    virtual void UnregisterEvents();
    virtual void BuildPopup();
    virtual void OnPopupOpened();
    virtual engine::Routine OpeningRoutineMain();
    virtual engine::Routine ScaleOpening();
    virtual engine::Routine PositionAndScaleSyncOpening();
    virtual engine::Routine PositionOpening();
    virtual void OnPopupLoadingEnd();
    virtual void SetButtons();
    virtual void OnPopupClosed();
    virtual void OnCloseButtonClicked();

    // Per-frame animations; each ends exactly on its target.
    engine::Routine FillImageAlpha(engine::Ref<engine::UiImage> targetImage, float duration);
    engine::Routine DelayOpen(engine::Ref<engine::GameObject> targetObject, float delayTime);
    engine::Routine ScaleOpen(engine::Ref<engine::GameObject> targetObject, float duration, bool isReverse);
    engine::Routine PositionOpen(engine::Ref<engine::GameObject> targetObject, float duration);

private:
    // What the opening animation ends on, so that a popup closed halfway
    // through comes back whole next time.
    struct RestPose {
        engine::Vec3 bodyScale{1, 1, 1};
        engine::Vec3 bodyPosition{0, 0, 0};
        float backdropAlpha = 1;
    };
    RestPose CurrentPose() const;
    void Restore(const RestPose& pose);
    engine::RoutineHandle Track(engine::Routine routine);
    void StopOpening();

    bool _isBuilt = false;
    bool _isOpen = false;
    engine::Ref<brenvo_core::AudioManager> _audioManager;
    engine::HandlerId _closeHandler = 0;
    RestPose _restPose;
    std::vector<engine::RoutineHandle> _openingRoutines;
};

}  // namespace brenvo_core
