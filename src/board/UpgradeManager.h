#pragma once
// The upgrades of the scene: one working copy of each upgrade asset (by key),
// remote price overrides applied to the copies, levels restored from the save
// record and every purchase written back to it (by the upgrades themselves).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ActiveSaveData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "framework/IInitializable.h"
#include "board/UpgradeBase.h"

namespace game {
class GameManager;
}

namespace brenvo_core {

class UpgradeManager : public engine::Component, public IInitializable {
public:
    static constexpr char ItemSeparator = '/';
    static constexpr char VariableSeparator = ',';

    // Scene setting: the upgrade assets (never changed by the manager).
    std::vector<std::shared_ptr<const UpgradeBase>> allUpgradesList;

    engine::Event<> OnLoadUpgrades;
    engine::Event<> OnActivateUpgrades;

    void Initialize() override;
    // Reads "v0_override_upgrade_price": "key,startPrice,costPerLevel/...".
    // A malformed entry is logged once and skipped; the first entry of a key wins.
    void SetRemoteData();
    void CloneData();
    void LoadAllUpgrades(const std::vector<game::UpgradeSaveData>& allUpgradesFromSave);
    const game::UpgradeSaveData* GetUpgradeSaveData(const UpgradeBase& targetUpgrade) const;
    UpgradeBase* GetUpgradeClone(const std::string& key) const;
    void ResetUpgrades();
    void ResetUpgrade(const std::string& key);
    void FireOnLoadUpgrades() { OnLoadUpgrades.Raise(this); }
    void FireOnActivateUpgrades() { OnActivateUpgrades.Raise(this); }

    const std::vector<std::shared_ptr<const UpgradeBase>>& AllUpgradesList() const { return allUpgradesList; }
    // The working copies, in the assets' order.
    const std::vector<std::shared_ptr<UpgradeBase>>& AllUpgradesListClones() const { return _allUpgradesListClones; }
    game::GameManager* GameManager() const;
    const std::map<std::string, int>& UpgradeOverrideStartPriceData() const { return _upgradeOverrideStartPriceData; }
    const std::map<std::string, int>& UpgradeOverrideCostPerLevelPriceData() const {
        return _upgradeOverrideCostPerLevelPriceData;
    }

private:
    std::vector<std::shared_ptr<UpgradeBase>> _allUpgradesListClones;
    std::map<std::string, int> _upgradeOverrideStartPriceData;
    std::map<std::string, int> _upgradeOverrideCostPerLevelPriceData;
};

}  // namespace brenvo_core
