#pragma once
// Pieces that follow a zone on the same object: fill displays, objects opened
// when it builds (also after a rewarded advertisement), and a camera focus.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/UiImage.h"
#include "framework/CameraManager.h"
#include "monetization/IAdReward.h"
#include "popups/BaseZone.h"

namespace brenvo_core {

// Takes the BaseZone of its own object when created.
class ZoneComponent : public engine::Component {
public:
    void Awake() override { _myZone = GetComponent<BaseZone>(); }
    BaseZone* MyZone() const { return _myZone.Get(); }

protected:
    // Collected over target cost, 0..1.
    float Ratio() const;

private:
    engine::Ref<BaseZone> _myZone;
};

class ZoneImageFiller : public ZoneComponent {
public:
    engine::Ref<engine::UiImage> fillImage;
    bool useSmooth = false;
    float smoothSpeed = 10;
    void UpdateFillImage();
    void UpdateFillImageFixed();
    void ResetFillImage();

private:
    void Fill(float delta);
};

// The zone's ground fill read as a material value: the renderer's disc is
// scaled by it (TargetMaterial is the renderer found at creation).
class ZoneMaterialFiller : public ZoneComponent {
public:
    const char* fillAmountKey = "_FillAmount";
    engine::Ref<engine::MeshRenderer> meshRenderer;
    int materialIndex = 0;
    bool useSmooth = false;
    float smoothSpeed = 10;

    void Awake() override;
    engine::MeshRenderer* TargetMaterial() const { return _targetMaterial.Get(); }
    float FillAmount() const { return _fillAmount; }
    void UpdateFillImage();
    void UpdateFillImageFixed();
    void Fill(float delta);
    void ResetFillImage();

private:
    void Show();
    engine::Ref<engine::MeshRenderer> _targetMaterial;
    float _fillAmount = 0;
};

class ZoneObjectOpener : public ZoneComponent {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsToOpenList;
    std::vector<engine::Ref<engine::GameObject>> objectsToCloseList;
    void OpenObjects();
    // Makes the same changes as OpenObjects.
    void CloseObjects() { OpenObjects(); }
    void Destroy();
    void Hide() { gameObject().SetActive(false); }
    void Show() { gameObject().SetActive(true); }
};

class ZoneObjectOpenerAdReward : public ZoneObjectOpener, public game::IAdReward {
public:
    engine::Event<> onComplete, onFailed, onSkipped;
    void CheckAd() { OnReward(); }
    void OnReward() override;
    void OnRewardFailed() override { onFailed.Raise(this); }
    void OnRewardSkipped() override { onSkipped.Raise(this); }
    std::string GetRewardName() const override { return gameObject().Name(); }
    float GetRewardAmount() const override { return 1; }
};

class ZoneCameraFocus : public ZoneComponent {
public:
    engine::Ref<engine::GameObject> focusTransform;
    CameraStateHelper state = CameraStateHelper::Special1;
    float betweenTime = 1.2f;
    float easeInOutTime = 1;
    float focusEndTime = 0.65f;
    engine::Event<> onFocusEnd;
    void Focus();
};

}  // namespace brenvo_core
