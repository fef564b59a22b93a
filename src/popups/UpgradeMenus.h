#pragma once
// The upgrade menu (a card per working copy, optionally over tab pages), the
// reminder popup (cards for a chosen list; buying one closes it) and the claim
// popup with its delayed skip button and its showroom variant.
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/UiButton.h"
#include "popups/CardBase.h"
#include "framework/PopupBase.h"
#include "popups/Tabs.h"

namespace brenvo_core {

class PopupMenuBase : public PopupBase {};
class ReminderPopupBase : public PopupBase {};

class UpgradePopupMenuBase : public PopupMenuBase {
public:
    engine::Template upgradeCardPrefab;  // root carries an UpgradeCard
    std::vector<engine::Ref<UpgradeTabPage>> upgradePagesList;
    engine::Ref<TabGroupBase> tabGroup;
    bool useTabs = true;
    std::vector<engine::Ref<engine::UiText>> titleTextFieldList;
    std::vector<engine::Ref<UpgradeCard>> SpawnedUpgradeCardsList;

    void Start() override { BuildPopup(); }
    void BuildPopup() override;
    void SetUpgrades();
    void SetTabGroup(TabType targetType);
    void OnPopupOpened() override;
    void OnPopupClosed() override;
    void UpdateUpgradeCards(const void* sender, const engine::EventArgs& args);
    void SetBadgeTransform(engine::GameObject* targetTransform);
    void SetByType(UpgradeType targetType);
    void SetByType(const std::vector<UpgradeType>& targetTypeList);
    void ChangeTitle(const std::string& newTitle);

private:
    engine::HandlerId _up = 0, _down = 0;
};

class UpgradeReminderPopup : public ReminderPopupBase {
public:
    engine::Ref<engine::GameObject> spawnRoot;
    engine::Template upgradeCardPrefab;
    std::vector<engine::Ref<engine::UiText>> titleTextFieldList;
    std::vector<engine::Ref<UpgradeCard>> SpawnedUpgradeCard;

    void ChangeTitle(const std::string& title);
    void SetUpgrade(const std::vector<UpgradeBase*>& upgradeBase);
    void OnPurchase(const void* sender, const engine::EventArgs& args);
    void OnPopupOpened() override;
    void UpdateUpgradeCards(const void* sender, const engine::EventArgs& args);
    void OnPopupClosed() override;

private:
    engine::HandlerId _up = 0, _down = 0;
};

class PopupClaimBase : public PopupBase {
public:
    bool isRewarded = false;
    float delayDuration = 1;
    bool hasSkipButton = true;
    engine::Ref<engine::UiButton> normalClaimButton, rewardedClaimButton, skipButton;
    // The popup's 3D view: the layer its objects are drawn on (PopupLayerKey).
    std::string popupRenderTexture = PopupLayerKey;

    bool IsRewarded() const { return isRewarded; }
    bool HasSkipButton() const { return hasSkipButton; }

    void RegisterEvents() override;
    void UnregisterEvents() override;
    void SetButtons() override;
    engine::Routine OpeningRoutineMain() override;
    virtual void OnNormalClaimButtonClicked() {}
    virtual void OnRewardedClaimButtonClicked() {}
    virtual void OnSkipButtonClicked() { OnPopupClosed(); }
    virtual void EarnReward() {}
    virtual void UnlockReward() {}

private:
    engine::HandlerId _normal = 0, _rewarded = 0, _skip = 0;
};

class PopupShowroomBase : public PopupClaimBase {
public:
    engine::Ref<engine::GameObject> showRoomObjectSpawnParent;
    // The 3D view's own root in the world (its camera, drawn over the
    // interface, and the spawn parent): shown exactly while the popup is.
    engine::Ref<engine::GameObject> showroomStage;
    void OnEnable() override {
        if (showroomStage) showroomStage->SetActive(true);
    }
    void OnDisable() override {
        if (showroomStage) showroomStage->SetActive(false);
    }
    void OnDestroy() override {
        if (showroomStage) engine::Destroy(*showroomStage);
    }
    engine::GameObject* SpawnedShowRoomObject() const { return _spawnedShowRoomObject.Get(); }
    void SetShowroom(const engine::Template& showRoomObject);

private:
    engine::Ref<engine::GameObject> _spawnedShowRoomObject;
};

// The render layer number of PopupLayerKey.
int PopupItemLayer();

}  // namespace brenvo_core
