/*
 * Keeps a copy of a list of upgrade records and raises two events on request; storing the list and
 * raising an event are separate steps.
 */
#pragma once
// Upgrade levels bought by the player, stored in the save record.
#include <vector>

#include "board/ActiveSaveData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class UpgradeManager : public engine::Component, public IInitializable {
public:
    void Initialize() override {}

    void FireOnLoadUpgrades() { OnLoadUpgrades.Raise(this); }
    void FireOnActivateUpgrades() { OnActivateUpgrades.Raise(this); }
    // Replaces the whole list without merging or raising an event, so store first and fire
    // afterwards.
    void LoadAllUpgrades(const std::vector<game::UpgradeSaveData>& upgrades) { _loadedUpgrades = upgrades; }
    const std::vector<game::UpgradeSaveData>& LoadedUpgrades() const { return _loadedUpgrades; }

    engine::Event<> OnLoadUpgrades;
    engine::Event<> OnActivateUpgrades;

private:
    std::vector<game::UpgradeSaveData> _loadedUpgrades;
};

}  // namespace brenvo_core
