/*
 * Shows a zone's payment progress and carries out what follows once it is built or focused. The
 * fillers pull the zone's percentage when one of their update methods is called; nothing here
 * calls them by itself.
 */
#include "popups/ZoneComponents.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "framework/Singleton.h"

namespace brenvo_core {

// Without a zone the display reads empty; 1.2 is cut to 1.
float ZoneComponent::Ratio() const {
    BaseZone* zone = MyZone();
    return zone ? std::clamp(zone->GetPercent(), 0.0f, 1.0f) : 0.0f;
}

void ZoneImageFiller::Fill(float delta) {
    if (!fillImage) return;
    const float target = Ratio();
    // Smoothing covers a share of the remaining gap: a delta of 0.02 at speed 10 gives 0.2, so a
    // fill going from 0 to 1 passes 0.2, then 0.36. The cap at 1 keeps a long frame from
    // overshooting.
    fillImage->fillAmount =
        useSmooth ? fillImage->fillAmount + (target - fillImage->fillAmount) * std::min(1.0f, delta * smoothSpeed) : target;
}
void ZoneImageFiller::UpdateFillImage() { Fill(engine::Engine::Current().Time().DeltaTime()); }
void ZoneImageFiller::UpdateFillImageFixed() { Fill(engine::Time::kFixedDeltaTime); }
void ZoneImageFiller::ResetFillImage() {
    if (fillImage) fillImage->fillAmount = 0;
}

void ZoneMaterialFiller::Awake() {
    ZoneComponent::Awake();
    // Taken once; assigning meshRenderer later has no effect.
    _targetMaterial = meshRenderer;
}

void ZoneMaterialFiller::Show() {
    engine::MeshRenderer* r = TargetMaterial();
    if (!r) return;
    const engine::Vec3 s = r->transform().LocalScale();
    // The amount becomes the width and depth outright, so a full disc has scale 1 whatever it had
    // before. Height is kept.
    r->transform().SetLocalScale({_fillAmount, s.y, _fillAmount});
}

void ZoneMaterialFiller::Fill(float delta) {
    if (!TargetMaterial()) return;
    const float target = Ratio();
    _fillAmount = useSmooth ? _fillAmount + (target - _fillAmount) * std::min(1.0f, delta * smoothSpeed) : target;
    Show();
}
void ZoneMaterialFiller::UpdateFillImage() { Fill(engine::Engine::Current().Time().DeltaTime()); }
void ZoneMaterialFiller::UpdateFillImageFixed() { Fill(engine::Time::kFixedDeltaTime); }
void ZoneMaterialFiller::ResetFillImage() {
    if (!TargetMaterial()) return;
    _fillAmount = 0;
    Show();
}

// Closing comes second, so an object in both lists ends up inactive.
void ZoneObjectOpener::OpenObjects() {
    for (auto& o : objectsToOpenList)
        if (o) o->SetActive(true);
    for (auto& o : objectsToCloseList)
        if (o) o->SetActive(false);
}

void ZoneObjectOpener::Destroy() { engine::Destroy(gameObject()); }

void ZoneObjectOpenerAdReward::OnReward() {
    // Listeners run before the objects change.
    onComplete.Raise(this);
    OpenObjects();
}

void ZoneCameraFocus::Focus() {
    CameraManager* camera = Singleton::Get<CameraManager>();
    if (camera && focusTransform)
        camera->ChangeCameraFollowForAWhile(state, &focusTransform->transform(), betweenTime, easeInOutTime,
                                            camera->CurrentCameraStateHelper);
    // Runs even without a camera or target, so whoever waits for onFocusEnd isn't stuck. The time
    // counts from this call, not from the end of the camera move.
    Invoke("FocusEnd", focusEndTime, [this] { onFocusEnd.Raise(this); });
}

}  // namespace brenvo_core
