/*
 * Turns the upgrade assets into mutable working copies, one per key, with remote prices laid over
 * the assets' own and levels taken from the save. Override text is parsed into two maps keyed by
 * upgrade, which are consulted when a copy is made. Loading then walks the copies, restores each
 * level and recalculates its cost. Lookups and resets work on these copies, so the shared assets
 * stay as they are.
 */
#include "board/UpgradeManager.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "engine/Log.h"
#include "board/GameManager.h"
#include "framework/Singleton.h"
#include "monetization/RemoteSettings.h"

namespace brenvo_core {
namespace {

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one past the end so the last piece is pushed too: "a,5," gives "a", "5" and "", and an
    // empty string gives one empty part.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == separator) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// A price: decimal digits only (no sign, no fraction), within int range. A
// negative price would make a purchase pay the player, so it is refused.
bool ParsePrice(const std::string& text, int& out) {
    // Ten characters are enough for 2147483647 and keep the conversion below well inside long
    // long; 9999999999 passes here and is refused by the INT_MAX test. On failure out is left
    // untouched.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

// Prices must be read first: a key that already has a copy is skipped by later cloning, so an
// override arriving afterwards would not reach it.
void UpgradeManager::Initialize() {
    SetRemoteData();
    CloneData();
}

game::GameManager* UpgradeManager::GameManager() const { return Singleton::Get<game::GameManager>(); }

void UpgradeManager::SetRemoteData() {
    const std::string text = game::RemoteSettings::OverrideUpgradePrice.Get();
    if (Trim(text).empty()) return;
    for (const std::string& raw : Split(text, ItemSeparator)) {
        const std::string entry = Trim(raw);
        if (entry.empty()) continue;
        const std::vector<std::string> fields = Split(entry, VariableSeparator);
        int start = 0, perLevel = 0;
        const std::string key = fields.empty() ? "" : Trim(fields[0]);
        // With "a,10,5/b,-3,2/a,7,7", a gets 10 and 5, b is refused for its minus sign, and the
        // second a is dropped as a repeat.
        if (fields.size() != 3 || key.empty() || !ParsePrice(Trim(fields[1]), start) ||
            !ParsePrice(Trim(fields[2]), perLevel)) {
            engine::Log::Warning("Upgrade price override skipped (want key,startPrice,costPerLevel): \"" + entry + "\"");
            continue;
        }
        if (_upgradeOverrideStartPriceData.count(key) || _upgradeOverrideCostPerLevelPriceData.count(key)) {
            engine::Log::Warning("Upgrade price override for \"" + key + "\" given twice; the first one holds");
            continue;
        }
        _upgradeOverrideStartPriceData[key] = start;
        _upgradeOverrideCostPerLevelPriceData[key] = perLevel;
    }
}

void UpgradeManager::CloneData() {
    for (const auto& asset : allUpgradesList) {
        // Skipping known keys makes repeated calls harmless: existing copies keep their levels,
        // and of two assets sharing a key the first is used.
        if (!asset || GetUpgradeClone(asset->upgradeKeyName)) continue;
        std::shared_ptr<UpgradeBase> copy = asset->Clone();
        if (auto it = _upgradeOverrideStartPriceData.find(copy->upgradeKeyName); it != _upgradeOverrideStartPriceData.end())
            copy->ChangeStartCost(it->second);
        if (auto it = _upgradeOverrideCostPerLevelPriceData.find(copy->upgradeKeyName);
            it != _upgradeOverrideCostPerLevelPriceData.end())
            copy->ChangeCostPerLevel(it->second);
        copy->CalculateCost();
        _allUpgradesListClones.push_back(std::move(copy));
    }
}

void UpgradeManager::LoadAllUpgrades(const std::vector<game::UpgradeSaveData>& allUpgradesFromSave) {
    // Covers a load that comes before Initialize, or assets added since.
    CloneData();
    game::GameManager* gm = GameManager();
    for (const auto& copy : _allUpgradesListClones) {
        const game::UpgradeSaveData* saved = nullptr;
        // No early exit, so the last of several entries with the same key wins.
        for (const auto& entry : allUpgradesFromSave)
            if (entry.upgradeKeyName == copy->upgradeKeyName) saved = &entry;
        if (saved) {
            if (saved->upgradeLevel < 0)
                engine::Log::Warning("Saved level " + std::to_string(saved->upgradeLevel) + " of upgrade \"" +
                                     copy->upgradeKeyName + "\" read as 0");
            copy->SetUpgradeLevel(saved->upgradeLevel);  // clamped at 0
            copy->ApplyUpgradeFromSave();
        } else if (gm) {
            // An upgrade new to this save gets an entry at its current level.
            gm->ActiveSaveData().SetUpgrade({copy->upgradeKeyName, copy->CurrentUpgradeLevel(), 0});
        }
        // The cost from cloning predates the restored level.
        copy->CalculateCost();
    }
}

const game::UpgradeSaveData* UpgradeManager::GetUpgradeSaveData(const UpgradeBase& targetUpgrade) const {
    return targetUpgrade.GetSave();
}

// The list keeps ownership; callers get a borrowed pointer, or nullptr for an unknown key.
UpgradeBase* UpgradeManager::GetUpgradeClone(const std::string& key) const {
    for (const auto& copy : _allUpgradesListClones)
        if (copy->upgradeKeyName == key) return copy.get();
    return nullptr;
}

void UpgradeManager::ResetUpgrades() {
    for (const auto& copy : _allUpgradesListClones) copy->ResetUpgrade();
}

void UpgradeManager::ResetUpgrade(const std::string& key) {
    if (UpgradeBase* copy = GetUpgradeClone(key)) copy->ResetUpgrade();
}

}  // namespace brenvo_core
