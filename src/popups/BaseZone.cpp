/*
 * Runs a zone from activation to completion. Start restores the saved amount and shows it; from
 * then on the physics callbacks drive the payment: enter resets the timers, each stay step
 * advances them, redraws the fills and at intervals takes one unit, and exit saves what was paid.
 * Registered targets count only once DelayedOnEnable has run. The running amount lives in
 * _currentCollectedZoneCost, and myData is its saved copy: SetDataToScript copies from it, Save
 * copies into it.
 */
#include "popups/BaseZone.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "board/GameManager.h"
#include "framework/Singleton.h"
#include "popups/ZoneTarget.h"

namespace brenvo_core {
namespace {

constexpr float kInteractionCheckDelay = 0.2f;
constexpr float kCostMultiplyDelay = 1.0f;

// Returns the target itself once it is within maxDelta, so the value lands exactly and cannot
// swing around it.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// A ground fill shows its amount as a disc scaled from its centre.
void ShowFill(engine::MeshRenderer* renderer, float amount) {
    if (!renderer) return;
    engine::Transform& t = renderer->transform();
    const engine::Vec3 s = t.LocalScale();
    const float a = std::clamp(amount, 0.0f, 1.0f);
    t.SetLocalScale({a, s.y, a});  // at 0 it draws nothing; whether it shows at all is the scene's call
}

}  // namespace

float BaseZone::GetPercent() const {
    const int target = GetTargetCost();
    // A cost of zero counts as fully paid, which also avoids dividing by zero.
    return target > 0 ? static_cast<float>(_currentCollectedZoneCost) / static_cast<float>(target) : 1.0f;
}

int BaseZone::GetRemainingCost() const { return std::max(0, GetTargetCost() - _currentCollectedZoneCost); }

void BaseZone::ChangeZoneTargetCost(int newCost) {
    // Zero or less drops the override and brings back zoneStartCost. Only the counter is redrawn
    // here; the fills follow in later ticks, and completion is tested after a payment.
    _overrideZoneTargetCostValue = newCost;
    WriteCountText();
}

void BaseZone::Awake() {
    _zoneCollider = GetComponent<engine::Collider>();
    if (radialMeshRenderer) _initalRadialMeshMaterial = radialMeshRenderer->GetColor();
    if (pureMeshRenderer) _initalPureMeshMaterial = pureMeshRenderer->GetColor();
    onAwakeEvent.Raise(this);
}

void BaseZone::OnEnable() {
    Invoke("DelayedOnEnable", zoneSettingsData.delayedOnEnableDuration, [this] { DelayedOnEnable(); });
    // Turned off first, so that for 0.2 seconds after each activation an entering target cannot
    // newly gain _canInteract.
    DisableInteractionCheck();
    Invoke("EnableInteractionCheck", kInteractionCheckDelay, [this] { EnableInteractionCheck(); });
    onEnableEvent.Raise(this);
}

void BaseZone::OnDisable() {
    // Switched off before it was ready: it starts over when switched on again.
    CancelInvoke("DelayedOnEnable");
    CancelInvoke("EnableInteractionCheck");
    onDisableEvent.Raise(this);
}

void BaseZone::DelayedOnEnable() {
    // Set before Rearm, because OnZoneTargetEnter turns targets away while this is false.
    _isDelayedOnEnableTriggered = true;
    // Targets already inside enter again, now that the zone listens.
    if (engine::Collider* c = ZoneCollider()) engine::Engine::Current().Contacts().Rearm(*c);
    onDelayedOnEnableEvent.Raise(this);
}

void BaseZone::DisableCollidersForAWhile(float seconds) {
    engine::Collider* c = ZoneCollider();
    if (!c) return;
    if (seconds <= 0) {
        engine::Engine::Current().Contacts().Rearm(*c);
        return;
    }
    c->SetEnabled(false);
    Invoke("EnableColliders", seconds, [this] {
        if (engine::Collider* zc = ZoneCollider()) zc->SetEnabled(true);
    });
}

void BaseZone::Start() {
    // Without a record GetSaveData leaves myData as it was, and SetDataToScript then starts the
    // zone from those values.
    GetSaveData();
    SetDataToScript();
    if (myData.IsOpen) {
        Invoke("Build", zoneSettingsData.directOpenDelayDuration, [this] { Build(); });
    } else {
        UpdateCostWithLevel();
        if (myData.IsPurchased)
            Build();
        else
            BuildWithoutPurchase();
        WriteCountText();
        SetRadialMesh(GetPercent());
        // The pure fill runs one unit ahead of the radial one: with 3 of 10 paid they show 0.4 and
        // 0.3.
        SetPureMesh(_isZoneCompleted ? 1.0f : static_cast<float>(_currentCollectedZoneCost + 1) / std::max(1, GetTargetCost()));
        Invoke("EnableCostMultiply", kCostMultiplyDelay, [this] { EnableCostMultiply(); });
    }
    onStartEvent.Raise(this);
}

void BaseZone::Build() {
    // Start comes here for a zone that was already open or bought. CompleteZone calls
    // OnZoneCompleted alone, so onBuildEvent tells a restored zone from one just paid off.
    OnZoneCompleted();
    onBuildEvent.Raise(this);
}

bool BaseZone::IsRegisteredTarget(const engine::Collider& other) const {
    return ZoneTargetHelper::CheckZoneTarget(other.gameObject().InstanceId());
}

void BaseZone::OnTriggerEnter(engine::Collider& other) {
    // Raised for any collider; only the call after it filters for registered targets.
    onTriggerEnterEvent.Raise(this, {&other});
    OnZoneTargetEnter(other);
}
void BaseZone::OnTriggerStay(engine::Collider& other) {
    onTriggerStayEvent.Raise(this, {&other});
    OnZoneTargetStay(other);
}
void BaseZone::OnTriggerExit(engine::Collider& other) {
    onTriggerExitEvent.Raise(this, {&other});
    OnZoneTargetExit(other);
}

void BaseZone::OnZoneTargetEnter(engine::Collider& other) {
    if (!_isDelayedOnEnableTriggered || !IsRegisteredTarget(other)) return;
    if (_isInteractionCheckEnabled)
        _canInteract = true;
    else if (!_canInteract)
        return;
    _currentZoneTickDelayTime = 0;
    _timeMultiplier = 1;
    OnTargetInteractedBeforeCompleteCheck();
    if (!_isZoneCompleted) OnTargetInteractedAfterCompleteCheck();
}

void BaseZone::OnZoneTargetStay(engine::Collider& other) {
    if (!_isDelayedOnEnableTriggered || !IsRegisteredTarget(other)) return;
    const float step = engine::Time::kFixedDeltaTime;
    // Ticks do not reset this timer, so once it is past the delay every further step ticks until
    // an enter or exit clears it. At multiplier 1 and the default of 0.5 the target waits half a
    // second.
    _currentZoneTickDelayTime += step * _timeMultiplier;
    if (_currentZoneTickDelayTime < zoneSettingsData.delayZoneTickDuration) return;
    ZoneTick();
    IZoneTarget* target = ZoneTargetHelper::GetZoneTarget(other.gameObject().InstanceId());
    // A moving target still gets the redraw above but pays nothing; the spend timer keeps its
    // value meanwhile.
    if (_isZoneCompleted || !target || !target->IsStationary()) return;
    if (_currentMoneySpendTimer < zoneSettingsData.spendMoneyTimeThreshold) {
        _currentMoneySpendTimer += step * _timeMultiplier;
        return;
    }
    // Payments speed up: the multiplier goes 1, 1.2, 1.44 and so on, and is held at 7 from the
    // 11th payment, as 1.2 to the 11th power is about 7.43. With the default threshold of 1 the
    // gap shrinks from about a second to about a seventh of one.
    if (_canTimeMultiplierIncreaseOverTime)
        _timeMultiplier = std::clamp(_timeMultiplier * kTimeMultiplierStep, 1.0f, kMaxTimeMultiplier);
    _currentMoneySpendTimer = 0;
    TakeOneCost();
    WriteCountText();
    if (_currentCollectedZoneCost >= GetTargetCost()) CompleteZone(true);
}

void BaseZone::ZoneTick() {
    // The fill moves by at most one fixed step per tick, so a payment shows as a glide and not as
    // a jump.
    SetRadialMesh(MoveTowards(_radialFill, GetPercent(), engine::Time::kFixedDeltaTime));
    SetPureMesh(_radialFill + 1.0f / static_cast<float>(std::max(1, GetTargetCost())));
    onZoneTickEvent.Raise(this);
}

void BaseZone::OnZoneTargetExit(engine::Collider& other) {
    if (!_isDelayedOnEnableTriggered || !IsRegisteredTarget(other)) return;
    _canInteract = false;
    _currentZoneTickDelayTime = 0;
    _timeMultiplier = 1;
    OnTargetExitBeforeCompleteCheck();
    if (!_isZoneCompleted) {
        OnTargetExitAfterCompleteCheck();
        // Single payments are not saved as they happen; leaving stores the partial amount.
        Save();
    }
}

void BaseZone::CompleteZone(bool saveAfter) {
    if (_isZoneCompleted) return;  // built once
    _currentCollectedZoneCost = GetTargetCost();
    // Set before OnZoneCompleted, so a listener that calls back in here finds the zone complete
    // and is turned away by the test above.
    _isZoneCompleted = true;
    WriteCountText();
    SetRadialMesh(1);
    SetPureMesh(1);
    OnZoneCompleted();
    if (saveAfter) Save();
}

// Does not save; the cleared amount reaches the record with the next Save.
void BaseZone::ResetZone() {
    ResetCost();
    _isZoneCompleted = false;
    onZoneReset.Raise(this);
}

void BaseZone::ResetCost() {
    _currentCollectedZoneCost = 0;
    SetRadialMesh(0);
    SetPureMesh(1.0f / static_cast<float>(std::max(1, GetTargetCost())));
    WriteCountText();
}

void BaseZone::WriteCountText() {
    if (countText) countText->text = std::to_string(GetRemainingCost());
}

void BaseZone::SetRadialMesh(float amount) {
    _radialFill = std::clamp(amount, 0.0f, 1.0f);
    ShowFill(radialMeshRenderer.Get(), _radialFill);
}

void BaseZone::SetPureMesh(float amount) {
    _pureFill = std::clamp(amount, 0.0f, 1.0f);
    ShowFill(pureMeshRenderer.Get(), _pureFill);
}

void BaseZone::UpdateMeshRenderers() {
    ShowFill(radialMeshRenderer.Get(), _radialFill);
    ShowFill(pureMeshRenderer.Get(), _pureFill);
}

void BaseZone::PreventMultipleMultiplyRoutine() {
    _canCostMultiply = false;
    Invoke("EnableCostMultiply", kCostMultiplyDelay, [this] { EnableCostMultiply(); });
}

void BaseZone::SetDataToScript() {
    _currentCollectedZoneCost = myData.currentCost;
    _isZoneCompleted = myData.IsPurchased;
}

bool BaseZone::GetSaveData() {
    game::GameManager* gm = Singleton::Get<game::GameManager>();
    if (!gm || myData.ID.empty()) return false;
    auto& list = gm->ActiveSaveData().zoneSaveDataList;
    const game::ZoneSaveData* found = nullptr;
    bool takenOver = false;
    for (const auto& e : list)
        if (e.ID == myData.ID) found = &e;
    if (!found && !myData.OldID.empty()) {
        for (const auto& e : list)
            if (e.ID == myData.OldID) found = &e;
        takenOver = found != nullptr;
    }
    if (!found) return false;
    int cost = found->currentCost;
    const int target = GetTargetCost();
    // Possible when the cost is now lower than at the time of saving: 15 saved against a target of
    // 10 becomes 10, and the zone then counts as bought.
    if (cost < 0 || cost > target) {
        engine::Log::Warning("Zone \"" + myData.ID + "\": saved amount " + std::to_string(cost) + " held to 0.." +
                             std::to_string(target));
        cost = std::clamp(cost, 0, target);
    }
    myData.IsPurchased = found->IsPurchased || cost >= target;  // a full zone is a built one
    myData.currentCost = cost;
    if (takenOver) {
        // Save copies the live fields into myData, so they must be loaded first; otherwise it
        // would write their old values over the progress just found.
        SetDataToScript();
        Save();  // under the new id, in place of the old entry
    }
    return true;
}

void BaseZone::Save() {
    game::GameManager* gm = Singleton::Get<game::GameManager>();
    if (!gm || myData.ID.empty()) return;
    myData.currentCost = _currentCollectedZoneCost;
    myData.IsPurchased = _isZoneCompleted;
    auto& list = gm->ActiveSaveData().zoneSaveDataList;
    auto same = std::find_if(list.begin(), list.end(), [&](const game::ZoneSaveData& e) { return e.ID == myData.ID; });
    // The whole record is assigned below, so an entry found by OldID takes the new ID and no
    // second entry is added.
    if (same == list.end() && !myData.OldID.empty())
        same = std::find_if(list.begin(), list.end(), [&](const game::ZoneSaveData& e) { return e.ID == myData.OldID; });
    if (same != list.end())
        *same = myData;
    else
        list.push_back(myData);
    gm->SaveGame();
}

}  // namespace brenvo_core
