/*
 * Declares the zone as an engine component whose steps are virtual, so a derived zone can change
 * one step and keep the rest of the flow. The engine calls Awake, OnEnable, Start and the trigger
 * moments, and these lead into the zone's own hooks. Several hook bodies do nothing but raise the
 * matching event, so an override that leaves out the base call also silences that event. Payment
 * state is private; derived zones read it through the getters and change it through the setters
 * and base methods.
 */
#pragma once
// A spot on the ground that a zone target pays into while standing in it:
// after a short wait it takes one unit per tick, ticking faster the longer the
// target stays (up to 7 times), until its cost is collected and it completes
// ("builds"). Progress shows on two ground fills and a counter and is saved
// per zone id (an older id is taken over once).
#include <string>

#include "framework/ActiveSaveData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/UiText.h"

namespace brenvo_core {

// The first two are compared with time scaled by the multiplier, so at multiplier 2 a threshold of
// 1 passes in about half a second. The other two are plain Invoke delays in seconds.
struct ZoneSettingsData {
    float spendMoneyTimeThreshold = 1;  // seconds between payments
    float delayZoneTickDuration = 0.5f;  // standing before ticking starts
    float directOpenDelayDuration = 0.2f;  // before an already opened zone builds
    float delayedOnEnableDuration = 0.2f;  // after activation before the zone reacts
    float SpendMoneyTimeThreshold() const { return spendMoneyTimeThreshold; }
    float DelayZoneTickDuration() const { return delayZoneTickDuration; }
    float DirectOpenDelayDuration() const { return directOpenDelayDuration; }
    float DelayedOnEnableDuration() const { return delayedOnEnableDuration; }
};

struct ColliderEventArgs {
    engine::Collider* collider = nullptr;
};

class BaseZone : public engine::Component {
public:
    // Applied when a payment raises the multiplier; SetTimeMultiplier does not apply it.
    static constexpr float kMaxTimeMultiplier = 7;
    // Factor per payment: after four payments the multiplier has gone from 1 to about 2.07.
    static constexpr float kTimeMultiplierStep = 1.2f;
    // The fill value the ground fills show (a disc scaled by it).
    static constexpr const char* FillAmountShaderPropertyKey = "_fillAmount";

    game::ZoneSaveData myData;  // its ID is set in the scene
    int zoneStartCost = 10;
    ZoneSettingsData zoneSettingsData;
    engine::Ref<engine::MeshRenderer> radialMeshRenderer;
    // Shows the radial fill's share with one more unit added, as a look ahead to the next payment.
    engine::Ref<engine::MeshRenderer> pureMeshRenderer;
    engine::Ref<engine::UiText> countText;

    engine::Event<> onZoneCompletedEvent, onBuildEvent, onBuildWithoutPurchaseEvent, onDelayedOnEnableEvent,
        onZoneReset, onAwakeEvent, onEnableEvent, onDisableEvent, onStartEvent, onZoneTickEvent;
    engine::Event<ColliderEventArgs> onTriggerStayEvent, onTriggerEnterEvent, onTriggerExitEvent;
    // The two Before events are raised for a registered target whether or not the zone is
    // complete, the two After events only while it is not.
    engine::Event<> onZoneTargetInteractedBeforeCompleteCheckEvent, onZoneTargetInteractedAfterCompleteCheckEvent,
        onZoneTargetExitBeforeCompleteCheckEvent, onZoneTargetExitAfterCompleteCheckEvent;

    engine::Collider* ZoneCollider() const { return _zoneCollider.Get(); }
    engine::Color InitalPureMeshMaterial() const { return _initalPureMeshMaterial; }
    engine::Color InitalRadialMeshMaterial() const { return _initalRadialMeshMaterial; }
    bool IsZoneRewarded() const { return _isZoneRewarded; }
    bool IsZoneCompleted() const { return _isZoneCompleted; }
    bool IsInteractionCheckEnabled() const { return _isInteractionCheckEnabled; }
    bool IsDelayedOnEnableTriggered() const { return _isDelayedOnEnableTriggered; }
    float CurrentZoneTickDelayTime() const { return _currentZoneTickDelayTime; }
    bool CanCostMultiply() const { return _canCostMultiply; }
    float TimeMultiplier() const { return _timeMultiplier; }
    float CurrentMoneySpendTimer() const { return _currentMoneySpendTimer; }
    bool CanTimeMultiplierIncreaseOverTime() const { return _canTimeMultiplierIncreaseOverTime; }
    int CurrentCollectedZoneCost() const { return _currentCollectedZoneCost; }
    bool CanInteract() const { return _canInteract; }
    float RadialFill() const { return _radialFill; }
    float PureFill() const { return _pureFill; }

    float GetPercent() const;
    int GetRemainingCost() const;
    // An override counts only above zero, so 0 stands for none. A zone that costs nothing
    // therefore needs a zoneStartCost of 0, not an override.
    int GetTargetCost() const { return _overrideZoneTargetCostValue > 0 ? _overrideZoneTargetCostValue : zoneStartCost; }
    int ZoneTargetCost() const { return GetTargetCost(); }
    int GetCurrentCost() const { return _currentCollectedZoneCost; }
    void ChangeZoneTargetCost(int newCost);
    // Changes the flag alone: no event, no redraw, no save. A zone marked complete this way takes
    // no more payments.
    void SetZoneCompleteStatus(bool isCompleted) { _isZoneCompleted = isCompleted; }
    void SetRewardedStatus(bool status) { _isZoneRewarded = status; }
    void EnableCostMultiply() { _canCostMultiply = true; }
    void DisableCostMultiply() { _canCostMultiply = false; }
    // Taken as given, without a limit; the next accepted entry or exit of a target puts it back to
    // 1.
    void SetTimeMultiplier(float value) { _timeMultiplier = value; }
    void SetIncreaseTimeMultiplierOverTimeStatus(bool status) { _canTimeMultiplierIncreaseOverTime = status; }
    void EnableInteractionCheck() { _isInteractionCheckEnabled = true; }
    void DisableInteractionCheck() { _isInteractionCheckEnabled = false; }
    void DisableCollidersForAWhile(float seconds);
    void SetRadialMesh(float amount);
    void SetPureMesh(float amount);
    void UpdateMeshRenderers();
    bool GetSaveDataPublic() { return GetSaveData(); }
    void SavePublic() { Save(); }
    // Overwrites the running amount and the completed flag from myData, so payments made since the
    // last Save are lost if it is called in between.
    void SetDataToScript();
    void PreventMultipleMultiplyRoutine();

    // Engine moments.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    virtual void DelayedOnEnable();
    virtual void ResetZone();
    virtual void OnZoneTargetEnter(engine::Collider& other);
    virtual void OnZoneTargetStay(engine::Collider& other);
    virtual void OnZoneTargetExit(engine::Collider& other);
    virtual void OnTargetInteractedBeforeCompleteCheck() { onZoneTargetInteractedBeforeCompleteCheckEvent.Raise(this); }
    virtual void OnTargetInteractedAfterCompleteCheck() { onZoneTargetInteractedAfterCompleteCheckEvent.Raise(this); }
    virtual void ZoneTick();
    virtual void OnZoneCompleted() { onZoneCompletedEvent.Raise(this); }
    virtual void OnTargetExitBeforeCompleteCheck() { onZoneTargetExitBeforeCompleteCheckEvent.Raise(this); }
    virtual void OnTargetExitAfterCompleteCheck() { onZoneTargetExitAfterCompleteCheckEvent.Raise(this); }
    virtual void Build();
    virtual void BuildWithoutPurchase() { onBuildWithoutPurchaseEvent.Raise(this); }
    virtual void CompleteZone(bool saveAfter);
    virtual void ResetCost();
    // Start calls this for a zone not marked open, after the saved amount is loaded and before the
    // zone builds or its fills are drawn.
    virtual void UpdateCostWithLevel() { WriteCountText(); }
    // The amount is private, so an override has to call this one to raise it by a unit.
    // OnZoneTargetStay compares the amount with the cost right afterwards.
    virtual void TakeOneCost() { ++_currentCollectedZoneCost; }
    virtual void WriteCountText();

protected:
    // True when the save record had this zone (or its old id).
    bool GetSaveData();
    // Does nothing without a game manager or a zone ID.
    void Save();

private:
    bool IsRegisteredTarget(const engine::Collider& other) const;

    engine::Ref<engine::Collider> _zoneCollider;
    engine::Color _initalPureMeshMaterial;
    engine::Color _initalRadialMeshMaterial;
    bool _isZoneRewarded = false;
    bool _isZoneCompleted = false;
    bool _isInteractionCheckEnabled = false;
    // Enter, stay and exit all ignore targets until DelayedOnEnable sets this.
    bool _isDelayedOnEnableTriggered = false;
    // One timer for the zone, not one per target: each accepted stay call adds to it, so two
    // targets inside advance it twice per step.
    float _currentZoneTickDelayTime = 0;
    bool _canCostMultiply = false;
    float _timeMultiplier = 1;
    // Time gathered towards the next payment. Leaving does not clear it, so part of a wait carries
    // over to the next visit.
    float _currentMoneySpendTimer = 0;
    bool _canTimeMultiplierIncreaseOverTime = true;
    int _currentCollectedZoneCost = 0;
    bool _canInteract = false;
    int _overrideZoneTargetCostValue = 0;
    // Held within 0 to 1 and stored apart from the renderer, so UpdateMeshRenderers can draw it
    // again without working it out.
    float _radialFill = 0;
    float _pureFill = 0;
};

// Adds nothing: the plain zone with the base behaviour.
class DefaultZone : public BaseZone {};

}  // namespace brenvo_core
