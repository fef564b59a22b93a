#pragma once
// A scene with the game's managers and a few upgrades of the shop, a fresh
// data folder, and remote values chosen per test (set before the scene loads).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestDataDir.h"
#include "content/Managers.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "board/GameManager.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "board/UpgradeManager.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/PublisherExtension.h"
#include "popups/Upgrades.h"

namespace shoptest {

inline std::shared_ptr<brenvo_core::UpgradeTest> Upgrade(const std::string& key, int start = 1, int perLevel = 1,
                                                         int maxLevel = 99) {
    auto u = std::make_shared<brenvo_core::UpgradeTest>();
    u->upgradeKeyName = key;
    u->upgradeText = key;
    u->startCost = start;
    u->costMultiplier = perLevel;
    u->maxReachableLevel = maxLevel;
    u->maxLevelForMoney = maxLevel;
    return u;
}

class ShopFixture : public ::testing::Test {
protected:
    ShopFixture() {
        dataDir = testsupport::FreshDataDir("shop");
        brenvo_core::Singleton::RemoveAll();
        engine.Scenes().Register("Blank", [](engine::Scene&) {});
        engine.Scenes().Register("Shop", [this](engine::Scene& scene) {
            scene.BeginConstruction();
            content::AddManagers(scene);
            for (const auto& c : scene.Components())
                if (auto* m = dynamic_cast<brenvo_core::UpgradeManager*>(c)) m->allUpgradesList = upgrades;
            if (extraContent) extraContent(scene);
            scene.EndConstruction();
        });
    }
    ~ShopFixture() override {
        brenvo_core::Singleton::RemoveAll();
        brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    void Remote(const std::string& json) {
        brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(json, "test"));
    }
    // Loads (or reloads, as the next start of the app would) the scene and
    // runs its first frame. A reload passes through an empty scene, as the
    // game passes through its loading scene, so no manager of the old scene
    // is left in the registry.
    void Open() {
        if (engine.ActiveScene()) {
            engine.Scenes().LoadScene("Blank");
            Frame();
            brenvo_core::Singleton::RemoveAll();
            engine.Scenes().LoadScene("Shop");
            Frame();  // the scene is built as this frame ends
        } else {
            brenvo_core::Singleton::RemoveAll();
            engine.Scenes().LoadScene("Shop");
        }
        Frame();
    }
    void Frame(float dt = 1.0f / 60.0f) { engine.RunFrame(dt); }
    void RunFor(float seconds) { engine.RunFor(seconds); }

    game::GameManager& gm() { return *brenvo_core::Singleton::Get<game::GameManager>(); }
    brenvo_core::UpgradeManager& manager() { return *brenvo_core::Singleton::Get<brenvo_core::UpgradeManager>(); }
    brenvo_core::ScoreManager& score() { return *brenvo_core::Singleton::Get<brenvo_core::ScoreManager>(); }
    brenvo_core::UpgradeBase& copy(const std::string& key) {
        brenvo_core::UpgradeBase* u = manager().GetUpgradeClone(key);
        EXPECT_NE(u, nullptr) << key;
        return *u;
    }
    const game::UpgradeSaveData* saved(const std::string& key) {
        for (const auto& e : gm().ActiveSaveData().allUpgradeSaveDataList)
            if (e.upgradeKeyName == key) return &e;
        return nullptr;
    }

    std::filesystem::path dataDir;
    engine::LogCapture log;
    std::vector<std::shared_ptr<const brenvo_core::UpgradeBase>> upgrades;
    std::function<void(engine::Scene&)> extraContent;
    engine::Engine engine;
};

}  // namespace shoptest
