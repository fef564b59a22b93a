/*
 * Holds static values and events through which upgrades reach the scenes without either knowing
 * the other. An upgrade stores a value and then raises the matching event, if there is one;
 * listeners read the value back from here.
 */
#pragma once
// Tuning values that upgrades change and scenes read, with their events.
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"


namespace brenvo_core {

// Being static, the values outlive a scene and carry over into the next one until written again.
class UpgradeValues {
public:
    // -1 until an upgrade sets them.
    static inline float SiloFillSpeed = -1;
    static inline float VolunteerRecruitmentSpeed = -1;
    static inline float WaterTruckCapacity = -1;
    static inline int FiremanCount = -1;
    static inline int VolunteerWaitCount = -1;

    // Events carry no value, so store the new one before raising.
    static inline engine::Event<> OnChangeTruckCapacity;
    static inline engine::Event<> OnWaterFillAllAction;
    static inline engine::Event<> OnTruckPurchasedWithRewarded;
    static inline engine::Event<> OnWaterGirlPurchased;
    static inline engine::Event<> OnVolunteerWaitPurchased;

    // Null until a zone has been set.
    static engine::GameObject* TruckZone() { return _truckZone.Get(); }
    static void SetTruckZone(engine::GameObject* zone) { _truckZone = zone; }

    // The setters only store: they check no range and raise no event.
    static void ChangeWaterTruckCapacity(float value) { WaterTruckCapacity = value; }
    static void ChangeFiremanCount(int value) { FiremanCount = value; }
    static void ChangeVolunteerWaitCount(int value) { VolunteerWaitCount = value; }
    static void ChangeSiloFillSpeed(float value) { SiloFillSpeed = value; }
    static void ChangeVolunteerRecruitmentSpeed(float value) { VolunteerRecruitmentSpeed = value; }
    static void FireOnChangeTruckCapacity() { OnChangeTruckCapacity.Raise(nullptr); }

private:
    static inline engine::Ref<engine::GameObject> _truckZone;
};

}  // namespace brenvo_core
