#pragma once
// A character that can pay into zones, and the registry of such characters
// by the instance id of their object (zones look a touching collider's object up).
#include <cstdint>
#include <map>

namespace brenvo_core {

class IZoneTarget {
public:
    virtual ~IZoneTarget() = default;
    virtual std::uint64_t InstanceID() const = 0;
    // Standing still: only then does a zone take payments.
    virtual bool IsStationary() const = 0;
    virtual int GetSpendableAmount() const = 0;
    virtual void RequestSpendable() = 0;
};

// Marks money objects a zone may attract (no operations).
class IZoneMoney {
public:
    virtual ~IZoneMoney() = default;
};

class ZoneTargetHelper {
public:
    static std::map<std::uint64_t, IZoneTarget*>& ZoneTargetObjectDict() {
        static std::map<std::uint64_t, IZoneTarget*> dict;
        return dict;
    }
    // A target adds itself when enabled and removes itself when disabled, so
    // the map never holds a dead one.
    static void AddZoneTarget(IZoneTarget& target) { ZoneTargetObjectDict().emplace(target.InstanceID(), &target); }
    static void RemoveZoneTarget(IZoneTarget& target) {
        auto it = ZoneTargetObjectDict().find(target.InstanceID());
        if (it != ZoneTargetObjectDict().end() && it->second == &target) ZoneTargetObjectDict().erase(it);
    }
    static bool CheckZoneTarget(std::uint64_t targetID) { return ZoneTargetObjectDict().count(targetID) > 0; }
    static IZoneTarget* GetZoneTarget(std::uint64_t instanceID) {
        auto it = ZoneTargetObjectDict().find(instanceID);
        return it == ZoneTargetObjectDict().end() ? nullptr : it->second;
    }
};

}  // namespace brenvo_core
