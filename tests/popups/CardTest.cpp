// Cards and the popups built on them: each button's outcome, the guards
// against paying twice or without the score, videos through the advertisement
// manager, the upgrade card's finished states and timer, tab pages, the claim
// popup's skip delay and the cooldown's text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "content/ShopShowcase.h"
#include "engine/Canvas.h"
#include "monetization/AdsManager.h"
#include "popups/OfferPopups.h"
#include "framework/PopupManager.h"
#include "popups/UpgradeMenus.h"

using namespace brenvo_core;
using ::testing::ElementsAre;

namespace shoptest {
namespace {

class TestOffer : public IPopupOffer {
public:
    RewardedPopupButtonPurchaseType type = RewardedPopupButtonPurchaseType::None;
    int unlock = 0, price = 0;
    bool money = false;
    int claims = 0;
    std::string GetOfferName() const override { return "Crate"; }
    std::string GetOfferSprite() const override { return ""; }
    Action OnOfferDeclinedAction() override { return {}; }
    // The action holds a plain pointer to this offer, so it may run only while the offer lives.
    // The tests keep their own shared_ptr until they have read claims.
    Action OnOfferClaimedAction() override { return [this] { ++claims; }; }
    Action OnOfferRewardedFinishedAction() override { return {}; }
    Action OnOfferUnlockRewardedEndAction() override { return {}; }
    engine::GameObject* GetMyGameObject() const override { return nullptr; }
    int GetDuration() const override { return 0; }
    RewardedPopupButtonPurchaseType GetRewardedPopupPurchaseType() const override { return type; }
    int GetRewardedCountToUnlock() const override { return unlock; }
    bool CanPurchaseWithMoney() const override { return money; }
    int GetPurchaseMoneyAmount() const override { return price; }
};

class Cards : public ShopFixture {
protected:
    // Runs before each test body, so the upgrades and the popup templates are in place by the time
    // the body calls Open(). A test may still add to upgrades before that call.
    Cards() {
        upgrades = content::ShowcaseUpgrades();
        extraContent = [](engine::Scene& scene) {
            for (const auto& c : scene.Components())
                if (auto* popups = dynamic_cast<PopupManager*>(c))
                    for (auto& t : content::ShowcasePopupTemplates()) popups->popupBaseList.push_back(std::move(t));
        };
    }
    // The instance is dereferenced unchecked, so call this only after Open().
    PopupManager& popups() { return *PopupManager::Instance(); }
    // Opens the centred offer popup and hands back its card. The reference stays good only until
    // the popup has closed and a frame has run. A fatal ASSERT cannot be used here because the
    // function returns a value.
    OfferCard& OpenOffer(std::shared_ptr<TestOffer> offer) {
        auto* popup = popups().OpenAs<SpecialOfferPopup>(PopupType::OfferCentered);
        EXPECT_NE(popup, nullptr);
        popup->SetUpgrade(offer);
        return *popup->CurrentCard();
    }
    // Looks at the whole hierarchy: a component under an inactive parent counts as not shown even
    // when its own object is active. Null counts as not shown too.
    static bool Shown(engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }
    // The menu's card of the upgrade with this key, or nullptr.
    static UpgradeCard* CardOf(UpgradePopupMenuBase& menu, const std::string& key) {
        for (auto& c : menu.SpawnedUpgradeCardsList)
            if (c && c->MyUpgradeBase()->upgradeKeyName == key) return c.Get();
        return nullptr;
    }
    // Clicks without running a frame, so two presses in a row fall within the same frame.
    static void Press(PopupButtonBase* b) { b->Button()->Click(); }
};

// The blocks share one scene and one score: 50 falls to 20 in the first block, and that 20 is what
// makes the second block's price of 30 too high. Each block has to leave its popup closed for the
// next.
TEST_F(Cards, PriceFreeAndUnlockButtonsEachGrantOnce) {
    Open();
    score().SetScore(50);
    {  // buy with score: charged once, even pressed twice in one frame
        auto offer = std::make_shared<TestOffer>();
        offer->money = true;
        offer->price = 30;
        OfferCard& card = OpenOffer(offer);
        EXPECT_TRUE(Shown(card.PriceButton()));
        EXPECT_FALSE(Shown(card.NormalButton()));
        Press(card.PriceButton());
        Press(card.PriceButton());
        EXPECT_EQ(offer->claims, 1);
        // 50 - 30 = 20: the price is taken once for the two presses.
        EXPECT_EQ(score().GameScore(), 20);
        Frame();
    }
    {  // the score cannot pay: refused, nothing taken
        auto offer = std::make_shared<TestOffer>();
        offer->money = true;
        offer->price = 30;
        OfferCard& card = OpenOffer(offer);
        EXPECT_FALSE(card.PriceButton()->Button()->interactable);
        card.PriceButton()->Button()->interactable = true;  // as if the press came through anyway
        Press(card.PriceButton());
        EXPECT_EQ(offer->claims, 0);
        EXPECT_EQ(score().GameScore(), 20);
        // A refused purchase leaves the popup open, unlike a claim, so it is closed by hand before
        // the next block.
        popups().CloseAllPopups();
        Frame();
    }
    {  // nothing to pay, no video: only the free button, which claims
        auto offer = std::make_shared<TestOffer>();
        OfferCard& card = OpenOffer(offer);
        EXPECT_TRUE(Shown(card.NormalButton()));
        EXPECT_FALSE(Shown(card.PriceButton()));
        EXPECT_FALSE(Shown(card.RewardedButton()));
        Press(card.NormalButton());
        EXPECT_EQ(offer->claims, 1);
        Frame();
    }
    {  // three videos to unlock, without an advertisement manager: granted per press
        if (game::AdsManager* ads = game::AdsManager::Instance()) {  // the scene's managers hold one
            // The frame after Destroy() lets the removal take effect before the card is opened and
            // pressed.
            engine::Destroy(ads->gameObject());
            Frame();
        }
        auto offer = std::make_shared<TestOffer>();
        offer->type = RewardedPopupButtonPurchaseType::Multiple;
        offer->unlock = 3;
        OfferCard& card = OpenOffer(offer);
        std::vector<std::string> counters;
        for (int i = 0; i < 3; ++i) {
            Press(card.UnlockRewardButtonOf());
            // Read before Frame(), because the third press claims the offer and the card may be
            // gone afterwards. That press also starts the counter over, hence 0/3 and not 3/3.
            counters.push_back(card.UnlockRewardButtonOf()->counterTextField->text);
            Frame();
        }
        EXPECT_THAT(counters, ElementsAre("1/3", "2/3", "0/3"));
        EXPECT_EQ(offer->claims, 1);
    }
    EXPECT_EQ(score().GameScore(), 20);
}

// A video's result reaches the card through its reward object: a result the
// card did not ask for, or one for a card already closed, grants nothing.
TEST_F(Cards, AVideoResultNotWaitedForOrForAClosedCardGrantsNothing) {
    Open();
    auto offer = std::make_shared<TestOffer>();
    offer->type = RewardedPopupButtonPurchaseType::Single;
    OfferCard& card = OpenOffer(offer);
    OfferCardAdReward stray(card, 42);  // no video of this card is under way
    stray.OnReward();
    EXPECT_EQ(offer->claims, 0);
    // Made while the card still exists, so that the result outlives the card it was meant for.
    OfferCardAdReward late(card, 43);
    popups().CloseAllPopups();
    Frame();  // the card is gone
    late.OnReward();
    late.OnReward();
    EXPECT_EQ(offer->claims, 0);
    // The three OnReward() calls leave two warnings between them, not three.
    EXPECT_EQ(log.Warnings().size(), 2u) << ::testing::PrintToString(log.Warnings());
}

TEST_F(Cards, UpgradeCardsBuyWithScoreFinishAtTheTopAndRefuseBeyondIt) {
    Open();
    score().SetScore(100);
    auto* menu = popups().OpenAs<UpgradePopupMenuBase>(PopupType::PopupUpgrade);
    ASSERT_NE(menu, nullptr);
    UpgradeCard* boots = CardOf(*menu, "walker_boots");
    ASSERT_NE(boots, nullptr);
    EXPECT_EQ(boots->CurrentUpgradePrice(), 25);
    Press(boots->PriceButton());
    // 100 - 25 = 75.
    EXPECT_EQ(score().GameScore(), 75);
    EXPECT_EQ(boots->MyUpgradeBase()->CurrentUpgradeLevel(), 1);
    ASSERT_NE(saved("walker_boots"), nullptr);
    EXPECT_EQ(saved("walker_boots")->upgradeLevel, 1);
    Frame();
    boots->UpdateCard();
    // Level 1 of 1: the price button is finished and a press buys nothing.
    boots->MyUpgradeBase()->isSinglePurchase = false;
    // The flag changed just above reaches the card's buttons through this update, so it comes
    // before the checks.
    boots->UpdateCard();
    EXPECT_TRUE(boots->NormalUpgradeFinished());
    EXPECT_FALSE(boots->PriceButton()->Button()->interactable);
    // Enabled by force so that the press tests the purchase's own refusal and not just the greyed
    // button. Both the score and the level must stay as they were.
    boots->PriceButton()->Button()->interactable = true;
    Press(boots->PriceButton());
    EXPECT_EQ(score().GameScore(), 75);
    EXPECT_EQ(boots->MyUpgradeBase()->CurrentUpgradeLevel(), 1);
}

TEST_F(Cards, ATimedUpgradeHidesItsButtonsWhileItsTimerRuns) {
    Open();
    score().SetScore(100);
    auto* menu = popups().OpenAs<UpgradePopupMenuBase>(PopupType::PopupUpgrade);
    ASSERT_NE(menu, nullptr);
    UpgradeCard* fill = CardOf(*menu, "fill_water");
    ASSERT_NE(fill, nullptr);
    // The menu opens on its first page. Without this switch the card would sit under an inactive
    // page, and Shown() would be false for its buttons whatever their own state.
    menu->SetTabGroup(TabType::Water);
    Frame();
    Press(fill->PriceButton());
    EXPECT_FALSE(Shown(fill->PriceButton()));
    EXPECT_FALSE(Shown(fill->RewardedButton()));
    EXPECT_TRUE(Shown(fill->timerButton.Get()));
    // One second more than the timer needs, so the end does not hang on a single frame.
    RunFor(9);  // the upgrade's 8 seconds
    EXPECT_TRUE(Shown(fill->PriceButton()));
    EXPECT_FALSE(Shown(fill->timerButton.Get()));
}

TEST_F(Cards, TabsShowOnePageAndUnlistedKindsGoOnTheLastPage) {
    auto stray = Upgrade("stray");
    stray->upgradeType = UpgradeType::Department;  // no page lists it
    auto hidden = Upgrade("hidden");
    hidden->manuelStart = true;
    upgrades.push_back(stray);
    upgrades.push_back(hidden);
    Open();
    auto* menu = popups().OpenAs<UpgradePopupMenuBase>(PopupType::PopupUpgrade);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->upgradePagesList.size(), 2u);
    UpgradeTabPage* players = menu->upgradePagesList[0].Get();
    UpgradeTabPage* water = menu->upgradePagesList[1].Get();
    // A card's direct parent is its page, so comparing parents tells which page it was put on.
    auto pageOf = [&](const std::string& key) -> engine::GameObject* {
        UpgradeCard* card = CardOf(*menu, key);
        return card ? &card->transform().Parent()->gameObject() : nullptr;
    };
    EXPECT_EQ(pageOf("walker_speed"), &players->gameObject());
    EXPECT_EQ(pageOf("new_truck"), &water->gameObject());
    EXPECT_EQ(pageOf("stray"), &water->gameObject());  // the last page
    ASSERT_NE(CardOf(*menu, "hidden"), nullptr);
    // The upgrade with manuelStart still gets a card, but an inactive one. ActiveSelf() is asked
    // because the page around it may be inactive as well.
    EXPECT_FALSE(CardOf(*menu, "hidden")->gameObject().ActiveSelf());

    EXPECT_TRUE(players->gameObject().ActiveSelf());
    EXPECT_FALSE(water->gameObject().ActiveSelf());
    // Tab buttons and pages share their order: button 1 opens page 1 and closes page 0.
    menu->tabGroup->tabButtonList[1]->Button()->Click();
    EXPECT_FALSE(players->gameObject().ActiveSelf());
    EXPECT_TRUE(water->gameObject().ActiveSelf());
}

TEST_F(Cards, TheClaimPopupsSkipButtonComesAfterTheOpeningAndTheDelay) {
    Open();
    auto* claim = popups().OpenAs<PopupShowroomBase>(PopupType::PopupClaim);
    ASSERT_NE(claim, nullptr);
    claim->SetShowroom(content::TrophyTemplate());
    ASSERT_NE(claim->SpawnedShowRoomObject(), nullptr);
    EXPECT_EQ(claim->SpawnedShowRoomObject()->Layer(), PopupItemLayer());
    const float expected = claim->openingDuration + claim->delayDuration;
    float t = 0;
    // Counts time in frames of 1/60 s. The 5 second cap makes a button that never appears fail the
    // check below instead of looping forever.
    while (!claim->skipButton->gameObject().ActiveSelf() && t < 5) {
        Frame();
        t += 1.0f / 60.0f;
    }
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(t, expected, 0.05f);
    claim->skipButton->Click();
    Frame();
    EXPECT_FALSE(popups().AnyPopupOpen());
}

// The popup follows the chronometer: a pause holds the counter, and the count's end closes it.
TEST_F(Cards, TheCooldownFollowsItsChronometerAndCloses) {
    Open();
    auto* cooldown = popups().OpenAs<CooldownPopupBase>(PopupType::CooldownPopup);
    ASSERT_NE(cooldown, nullptr);
    struct Target : ICooldownTarget {
        std::string GetName() const override { return "Well"; }
        std::string GetSprite() const override { return ""; }
        int GetDuration() const override { return 75; }
    };
    auto chronometer = game::Chronometer::Start(popups(), 75.0f);
    cooldown->SetCard(std::make_shared<Target>(), chronometer);
    EXPECT_EQ(cooldown->counterTextField->text, "1:15");
    RunFor(10.5f);
    // 75 - 10.5 leaves 64.5 s, shown as 1:05, so a part of a second is rounded up.
    EXPECT_EQ(cooldown->counterTextField->text, "1:05");
    chronometer->Pause(true);
    RunFor(20.0f);
    EXPECT_EQ(cooldown->counterTextField->text, "1:05");
    chronometer->Pause(false);
    // 64.5 - 64 leaves half a second, so the popup must still be open; the next 1.5 s carry it
    // past the end.
    RunFor(64.0f);
    EXPECT_TRUE(popups().AnyPopupOpen());  // 20 s later than unpaused
    RunFor(1.5f);
    EXPECT_FALSE(popups().AnyPopupOpen());
}

TEST_F(Cards, OpenersSetTheirPopupsUp) {
    Open();
    // An upgrade sold as an offer: its video buys one level and writes the save.
    auto copy = manager().GetUpgradeClone("walker_speed")->weak_from_this().lock();
    // The offer works on the manager's clone, held here by a shared pointer so that its level can
    // still be read after the press.
    SpecialOfferPopup* offer = popups().OpenUpgradeOffer(copy);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->CurrentCard()->offerNameTextField->text, "Get Cashier For Vitamin Bar");
    Press(offer->CurrentCard()->RewardedButton());
    // Checked before any frame runs: the level must rise within the press itself.
    EXPECT_EQ(copy->CurrentUpgradeLevel(), 1);
    ASSERT_NE(saved("walker_speed"), nullptr);
    Frame();
    EXPECT_FALSE(popups().AnyPopupOpen());  // claiming closed it

    // A title of nothing but spaces gives the default one, not a blank heading.
    UpgradePopupMenuBase* menu = popups().OpenUpgradePopupTabs("  ");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->titleTextFieldList.front()->text, "Upgrades");
}

}  // namespace
}  // namespace shoptest
