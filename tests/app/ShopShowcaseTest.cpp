// The shop showcase played through finger records as a person would: coins
// from the coin button, an upgrade bought in the menu, the walker sent onto a
// zone until it builds; and two pictures of it: the upgrade menu with its
// tabs, and the claim popup with the trophy in its showroom.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestDataDir.h"
#include "content/HudLayout.h"
#include "content/Scenes.h"
#include "content/ShopShowcase.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UiElement.h"
#include "board/GameManager.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "board/UpgradeManager.h"
#include "platform/GoldenImage.h"
#include "platform/RenderFixture.h"
#include "popups/BaseZone.h"
#include "framework/PopupManager.h"
#include "popups/UpgradeMenus.h"
#include "engine/Canvas.h"
#include "engine/UiText.h"
#include "texts/Language.h"

namespace {

using brenvo_core::Singleton;

class ShopShowcaseRun : public ::testing::Test {
protected:
    explicit ShopShowcaseRun(texts::Language language = texts::Language::Chinese) {
        texts::SetLanguage(language);  // the scene is built in it
        _dir = testsupport::FreshDataDir("shop-showcase");
        Singleton::RemoveAll();
        engine.GetScreen() = engine::Screen{360, 640, 160};
        engine.Random().Seed(3);
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kShopShowcaseScene);
        Frames(2);
    }
    ~ShopShowcaseRun() override {
        texts::SetLanguage(texts::Language::Chinese);
        Singleton::RemoveAll();
        std::filesystem::remove_all(_dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60);
    }
    // A finger down and up at a screen point, a frame apart.
    void TapAt(const engine::Vec2& p) {
        engine.Input().Submit({0, engine::FingerPhase::Began, p});
        Frames(1);
        engine.Input().Submit({0, engine::FingerPhase::Ended, p});
        Frames(1);
    }
    void TapOn(engine::Component* c) {
        ASSERT_NE(c, nullptr);
        auto* element = c->GetComponent<engine::UiElement>();
        ASSERT_NE(element, nullptr) << c->gameObject().Name();
        TapAt(element->ScreenRect().Center());
    }
    content::ShopShowcase& showcase() { return *engine::FindObjectOfType<content::ShopShowcase>(); }
    brenvo_core::ScoreManager& score() { return *Singleton::Get<brenvo_core::ScoreManager>(); }
    brenvo_core::BaseZone* Zone(const std::string& id) {
        for (auto* z : engine.ActiveScene()->FindObjectsOfType<brenvo_core::BaseZone>())
            if (z->myData.ID == id) return z;
        return nullptr;
    }

    engine::LogCapture log;
    engine::Engine engine;

private:
    std::filesystem::path _dir;
};

// The banner comes up along the bottom edge a moment after the start: no
// button may lie in its band, or taps there would reach nothing.
TEST_F(ShopShowcaseRun, EveryButtonSitsAboveTheBannerBand) {
    const engine::Screen& screen = engine.GetScreen();
    const float band = content::hud::BandsFor(screen.width, screen.height).banner.max.y;
    for (engine::UiButton* button : {showcase().upgradesButton.Get(), showcase().offerButton.Get(),
                                     showcase().miniOfferButton.Get(), showcase().cooldownButton.Get(),
                                     showcase().claimButton.Get(), showcase().reminderButton.Get(),
                                     showcase().coinsButton.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_GE(button->GetComponent<engine::UiElement>()->ScreenRect().min.y, band - 0.5f)
            << button->gameObject().Name();
    }
}

TEST_F(ShopShowcaseRun, CoinsPayForAnUpgradeAndTheWalkerBuildsAZone) {
    // Coins into the score: ten coins of one each.
    TapOn(showcase().coinsButton.Get());
    Frames(240);
    EXPECT_EQ(score().GameScore(), 10);

    // The menu's first card is the walker's speed, 10 to buy.
    TapOn(showcase().upgradesButton.Get());
    Frames(40);
    auto* menu = engine::FindObjectOfType<brenvo_core::UpgradePopupMenuBase>();
    ASSERT_NE(menu, nullptr);
    brenvo_core::UpgradeCard* speed = nullptr;
    for (auto& c : menu->SpawnedUpgradeCardsList)
        if (c && c->MyUpgradeBase()->upgradeKeyName == "walker_speed") speed = c.Get();
    ASSERT_NE(speed, nullptr);
    TapOn(speed->PriceButton());
    EXPECT_EQ(speed->MyUpgradeBase()->CurrentUpgradeLevel(), 1);
    EXPECT_EQ(score().GameScore(), 0);
    TapOn(menu->CloseButton());
    Frames(10);
    EXPECT_FALSE(brenvo_core::PopupManager::Instance()->AnyPopupOpen());

    // Send the walker onto the farm zone and let it stand there.
    brenvo_core::BaseZone* farm = Zone("shop_zone_farm");
    ASSERT_NE(farm, nullptr);
    const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(farm->transform().Position());
    TapAt({s.x, s.y});
    for (int i = 0; i < 60 * 20 && !farm->IsZoneCompleted(); ++i) Frames(1);
    EXPECT_TRUE(farm->IsZoneCompleted());

    // Both the purchase and the zone are in the save record on disk.
    auto* gm = Singleton::Get<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    const auto& save = gm->ActiveSaveData();
    bool zoneSaved = false, upgradeSaved = false;
    for (const auto& z : save.zoneSaveDataList) zoneSaved |= z.ID == "shop_zone_farm" && z.IsPurchased;
    for (const auto& u : save.allUpgradeSaveDataList) upgradeSaved |= u.upgradeKeyName == "walker_speed" && u.upgradeLevel == 1;
    EXPECT_TRUE(zoneSaved);
    EXPECT_TRUE(upgradeSaved);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// The drawn labels that hold a Chinese character (U+4E00 to U+9FFF), as "name: text".
std::vector<std::string> ChineseLabels() {
    std::vector<std::string> out;
    for (engine::Canvas* canvas : engine::Canvas::All())
        for (const engine::UiDrawItem& item : canvas->DrawList())
            if (const auto* label = dynamic_cast<const engine::UiText*>(item.element))
                for (unsigned char c : label->text)
                    if (c >= 0xE4 && c <= 0xE9) {  // the lead byte of a character in that range
                        out.push_back(label->gameObject().Name() + ": " + label->text);
                        break;
                    }
    return out;
}

class ShopShowcaseInEnglish : public ShopShowcaseRun {
protected:
    ShopShowcaseInEnglish() : ShopShowcaseRun(texts::Language::English) {}
};

// In English the showcase's screen and each of its popups read in English.
TEST_F(ShopShowcaseInEnglish, EveryPopupReadsInEnglish) {
    EXPECT_EQ(ChineseLabels(), std::vector<std::string>{}) << "the showcase's screen";
    for (engine::UiButton* button : {showcase().upgradesButton.Get(), showcase().offerButton.Get(),
                                     showcase().miniOfferButton.Get(), showcase().cooldownButton.Get(),
                                     showcase().claimButton.Get(), showcase().reminderButton.Get()}) {
        TapOn(button);
        Frames(150);
        EXPECT_EQ(ChineseLabels(), std::vector<std::string>{}) << button->gameObject().Name();
        brenvo_core::PopupManager::Instance()->CloseAllPopups();
        Frames(30);
    }
}

class ShopShowcasePicture : public ShopShowcaseRun {
protected:
    void SetUp() override { ASSERT_TRUE(offscreen.Open(360, 640)) << offscreen.error; }
    render_fixture::Offscreen offscreen;
};

TEST_F(ShopShowcasePicture, UpgradeMenuWithTabs) {
    score().SetScore(30);
    TapOn(showcase().upgradesButton.Get());
    Frames(40);
    golden::ExpectMatches(offscreen.Draw(engine),
                          std::filesystem::path(HEXVALE_GOLDEN_DIR) / "shop_upgrade_menu.png");
}

TEST_F(ShopShowcasePicture, ClaimPopupShowroom) {
    TapOn(showcase().claimButton.Get());
    Frames(150);  // the opening and the skip button's delay
    golden::ExpectMatches(offscreen.Draw(engine),
                          std::filesystem::path(HEXVALE_GOLDEN_DIR) / "shop_claim_showroom.png");
}

}  // namespace
