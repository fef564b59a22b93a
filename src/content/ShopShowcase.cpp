/*
 * Builds a scene that shows the shop's popups, upgrades, coins and zones working together.
 * BuildShopShowcase creates the managers, AddShowcaseShop hands them the upgrades, popup templates
 * and coin template made here, and the ground, zones and screen controls follow. All of it happens
 * between BeginConstruction and EndConstruction, so references and settings are in place before
 * the components wake. After that the ShopShowcase component takes over: Start connects the
 * buttons and ground taps to its methods, which ask the popup manager to open popups from those
 * templates. Its LateUpdate refreshes the score and lays out the upgrade cards each frame.
 */
#include "content/ShopShowcase.h"

#include <algorithm>
#include <cmath>

#include "content/HudLayout.h"
#include "content/Managers.h"
#include "content/PopupContent.h"
#include "content/ShowcaseWalker.h"
#include "content/UiBuilders.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "framework/InputManager.h"
#include "framework/PoolManager.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"
#include "board/UpgradeManager.h"
#include "popups/BaseZone.h"
#include "popups/CardBase.h"
#include "popups/CoinSpawner.h"
#include "popups/ZoneComponents.h"
#include "popups/OfferPopups.h"
#include "popups/PopupOffers.h"
#include "popups/UpgradeMenus.h"
#include "popups/Upgrades.h"
#include "texts/Language.h"

namespace content {
namespace {

using namespace content::ui;
using brenvo_core::PopupType;
using brenvo_core::RewardedPopupButtonPurchaseType;
using brenvo_core::UpgradeType;
using texts::TextId;

// On the cards the colour tells the kind of button: green carries the price, blue is the free
// claim, purple the rewarded and unlock buttons. Grey marks the timer button and the tabs that are
// not active.
const Color kGreen = Color::FromHex(0x4caf50);
const Color kBlue = Color::FromHex(0x3d7dd8);
const Color kPurple = Color::FromHex(0x8e5bd6);
const Color kGold = Color::FromHex(0xf2c230);
const Color kGrey = Color::FromHex(0x9e9e9e);

// ---- Upgrades --------------------------------------------------------------------

template <typename T> std::shared_ptr<T> MakeUpgrade(const std::string& key, const std::string& text, UpgradeType type,
                                                     int start, int perLevel, int maxLevel) {
    // The key does double duty as the sprite name, so changing it changes the picture as well as
    // the name by which OpenReminder asks for the upgrade.
    auto u = std::make_shared<T>();
    u->upgradeKeyName = key;
    u->upgradeText = text;
    u->upgradeSprite = key;
    u->upgradeType = type;
    u->startCost = start;
    u->costMultiplier = perLevel;
    // One argument sets both level limits, so the two stay equal for every upgrade made here. An
    // upgrade that needs them to differ has to change one after this call.
    u->maxLevelForMoney = maxLevel;
    u->maxReachableLevel = maxLevel;
    return u;
}

// The showcase's offers and cooldown, described in code.
class ShowcaseOffer : public brenvo_core::IPopupOffer {
public:
    // Plain values that the Open methods fill in before they hand the offer to the popup manager;
    // the getters return them as they stand. A value left alone means no price, no unlock count
    // and a duration of 0, as with the mini offer, which sets neither price nor duration.
    std::string name, sprite;
    RewardedPopupButtonPurchaseType purchaseType = RewardedPopupButtonPurchaseType::None;
    int unlockCount = 0, price = 0, duration = 0;
    bool canPurchaseWithMoney = false;
    // Stays empty unless an Open method sets it, so whoever receives it from OnOfferClaimedAction
    // has to allow for an empty action.
    Action onClaimed;

    std::string GetOfferName() const override { return name; }
    std::string GetOfferSprite() const override { return sprite; }
    // Declining has no effect on the offer's side: the returned action is empty, like those for
    // the end of a rewarded video and of an unlock.
    Action OnOfferDeclinedAction() override { return {}; }
    Action OnOfferClaimedAction() override { return onClaimed; }
    Action OnOfferRewardedFinishedAction() override { return {}; }
    Action OnOfferUnlockRewardedEndAction() override { return {}; }
    // The offer is pure data with no object in the scene behind it, so there is none to return.
    engine::GameObject* GetMyGameObject() const override { return nullptr; }
    int GetDuration() const override { return duration; }
    RewardedPopupButtonPurchaseType GetRewardedPopupPurchaseType() const override { return purchaseType; }
    int GetRewardedCountToUnlock() const override { return unlockCount; }
    bool CanPurchaseWithMoney() const override { return canPurchaseWithMoney; }
    int GetPurchaseMoneyAmount() const override { return price; }
};

// Holds no state, which is why OpenCooldown can make a new one at each press: the running time
// lives in the chronometer, and this object supplies the name, the picture and the length.
class ShowcaseCooldown : public brenvo_core::ICooldownTarget {
public:
    // Looked up at each call, so the name comes in the language current at that moment.
    std::string GetName() const override { return texts::Get(TextId::ShowcaseWellRepair); }
    std::string GetSprite() const override { return "well"; }
    // OpenCooldown starts its chronometer with this same value, so the popup's target and the
    // running clock agree on the length.
    int GetDuration() const override { return 75; }
};

// ---- Buttons of cards ---------------------------------------------------------------

template <typename B> B& CardButton(GameObject& parent, const std::string& name, const Place& place,
                                    const std::string& caption, const Color& color) {
    // Button makes the visible control with its caption; the shop's own button component B is then
    // put on the same object and pointed at both.
    UiButton& control = Button(parent, name, place, caption, color, 40);
    auto& b = control.gameObject().AddComponent<B>();
    b.button = &control;
    // Relies on the caption being the first child that Button creates. If another child came
    // first, buttonText would be null or point at the wrong label, and the price and timer fields
    // taken from it would be wrong too.
    b.buttonText = control.gameObject().transform().Children().front()->gameObject().GetComponent<UiText>();
    return b;
}

// The four buttons side by side along the bottom of a card of `width`.
void CardButtons(brenvo_core::CardBase& card, GameObject& body, float width) {
    // Two equal places with a margin of 20 at each side and 20 between them: a width of 860 gives
    // 400 each (20 to 420 and 440 to 840), a width of 760 gives 350. The price and normal buttons
    // share the left place, rewarded and unlock the right one, so a card should show no more than
    // one of each pair at a time.
    const float w = (width - 60) / 2;
    auto& price = CardButton<brenvo_core::PricePopupButton>(body, "PriceButton", Place{{0, 0}, {20, 20}, {w, 90}}, "0",
                                                           kGreen);
    // The price is written over the caption itself, so the "0" given above is just a placeholder.
    price.priceTextField = price.buttonText;
    card.priceButton = &price;
    card.normalButton =
        &CardButton<brenvo_core::DefaultPopupButton>(body, "NormalButton", Place{{0, 0}, {20, 20}, {w, 90}}, texts::Get(TextId::ShowcaseClaimFree), kBlue);
    card.rewardedButton = &CardButton<brenvo_core::RewardedButtonBase>(body, "RewardedButton",
                                                                        Place{{1, 0}, {-20, 20}, {w, 90}}, texts::Get(TextId::ShowcaseWatch), kPurple);
    auto& unlock = CardButton<brenvo_core::UnlockRewardButton>(body, "UnlockButton", Place{{1, 0}, {-20, 20}, {w, 90}},
                                                               texts::Get(TextId::ShowcaseWatchToUnlock), kPurple);
    // The counter sits inside the unlock button's top right corner, as its child, so it is hidden
    // and shown together with the button.
    unlock.counterTextField = &Label(unlock.gameObject(), "Counter", Place{{1, 1}, {-8, -4}, {90, 40}}, "0/0", 30, kLight);
    card.unlockRewardButton = &unlock;
}

}  // namespace

// Each call makes new upgrade objects and reads their titles in the language of that moment. The
// titles are stored as text, so a later change of language does not reach upgrades already handed
// to the manager.
std::vector<std::shared_ptr<const brenvo_core::UpgradeBase>> ShowcaseUpgrades() {
    auto speed = MakeUpgrade<brenvo_core::UpgradeSpeed>("walker_speed", texts::Get(TextId::ShowcaseWalkingSpeed), UpgradeType::Player, 10, 5, 5);
    // The curve spans levels 0 to 5, matching the maximum level of 5: 3 at level 0 and 6 at level
    // 5, which is 0.6 more per level. The 3 equals the speed the walker gets when the scene is
    // built. If the maximum level changes, the end of the curve should move with it.
    speed->speedCurve = engine::AnimationCurve::Linear(0, 3, 5, 6);
    auto boots = MakeUpgrade<brenvo_core::UpgradeTest>("walker_boots", texts::Get(TextId::ShowcaseNewBoots), UpgradeType::Player, 25, 0, 1);
    boots->isSinglePurchase = true;
    auto truck = MakeUpgrade<brenvo_core::UpgradeCapacity>("truck_capacity", texts::Get(TextId::ShowcaseCartLoad), UpgradeType::Water, 15, 10, 4);
    // Runs from 2 at level 0 to 10 at level 4, so 2 more per level: 2, 4, 6, 8, 10. Rounding
    // changes nothing for these numbers, but keeps the capacity whole if the curve's ends are
    // altered.
    truck->capacityCurve = engine::AnimationCurve::Linear(0, 2, 4, 10);
    truck->roundToInt = true;
    auto fill = MakeUpgrade<brenvo_core::UpgradeFillAllWater>("fill_water", texts::Get(TextId::ShowcaseFillAll), UpgradeType::Water, 20, 0, 99);
    fill->duration = 8;
    auto depot = MakeUpgrade<brenvo_core::UpgradeTruckPurchase>("new_truck", texts::Get(TextId::ShowcaseNewCart), UpgradeType::Vehicle, 40, 20, 3);
    // Multiple goes together with a count: this upgrade asks for 2 in unlockCount, as the mini
    // offer asks for 3. Setting the type alone would leave the count at its default.
    depot->rewardedType = RewardedPopupButtonPurchaseType::Multiple;
    depot->unlockCount = 2;
    // Handed out as pointers to const, so the list serves as definitions; OpenReminder gets its
    // upgrades from the manager through GetUpgradeClone instead of using these objects.
    return {speed, boots, truck, fill, depot};
}

// ---- Card templates ------------------------------------------------------------------

engine::Template UpgradeCardTemplate() {
    // The function runs once for each card made from the template, so everything it creates
    // belongs to that one card. The upgrade menu and the reminder both use it.
    return {"UpgradeCard", [](GameObject& root) {
                auto& frame = root.AddComponent<UiImage>();
                // Anchors and pivot at the top centre, because StackCards places a card by a y
                // offset counted down from the top of its parent.
                frame.SetAnchors({0.5f, 1}, {0.5f, 1}, {0.5f, 1});
                // The height of 250 goes with the step of 270 used in LateUpdate, which leaves a
                // gap of 20 between cards. The width has to match the one passed to CardButtons
                // below.
                frame.sizeDelta = {860, 250};
                frame.color = Color::FromHex(0xffffff);
                auto& card = root.AddComponent<brenvo_core::UpgradeCard>();
                card.upgradeImage = &Box(root, "Picture", Place{{0, 1}, {20, -20}, {110, 110}}, kGold);
                card.upgradeNameTextField = &Label(root, "Name", Place{{0, 1}, {150, -20}, {380, 60}}, "", 44, kInk);
                card.upgradeNameTextField->horizontalAlign = engine::UiHorizontalAlign::Left;
                card.upgradeLevelTextField = &Label(root, "Level", Place{{1, 1}, {-20, -20}, {150, 60}}, "0", 40, kInk);
                card.upgradePriceTextField = &Label(root, "Price", Place{{0, 1}, {150, -80}, {200, 50}}, "", 34, kGrey);
                card.upgradePriceTextField->gameObject().SetActive(false);  // the price button says it
                auto& slider = Box(root, "Slider", Place{{0, 1}, {150, -95}, {560, 24}}, Color::FromHex(0xdddddd));
                card.sliderRootImage = &slider;
                auto& fill = Box(slider.gameObject(), "Fill", Place{{0, 0.5f}, {0, 0}, {560, 24}}, kGreen);
                // The bar is built at its full width of 560, the same as the slider's, and
                // progress is shown by how much of it is filled, not by resizing it.
                fill.fillMethod = engine::UiFillMethod::Horizontal;
                card.fillImage = &fill;
                // Stands in the place of the Price label hidden above and also reaches over the
                // slider, which spans 95 to 119 below the top while this spans 80 to 130.
                card.durationTextField = &Label(root, "Duration", Place{{0, 1}, {150, -80}, {300, 50}}, "", 36, kBlue);
                // Takes exactly the place and size of the level label, so that "max" can stand
                // where the level number was.
                card.finishProgressImage = &Box(root, "Finished", Place{{1, 1}, {-20, -20}, {150, 60}}, kGold);
                Label(card.finishProgressImage->gameObject(), "Max", Place{{0.5f, 0.5f}, {0, 0}, {150, 60}}, texts::Get(TextId::ShowcaseMaxLevel), 36, kInk);
                card.highlightImage = &Box(root, "Highlight", Place{{0, 1}, {0, 0}, {10, 250}}, kAccent);
                CardButtons(card, root, 860);
                // Centred and 400 wide, it spans 230 to 630 on the card of 860 and so overlaps
                // both button places. It is meant to stand in for the other buttons, not beside
                // them.
                auto& timer = CardButton<brenvo_core::DefaultTimerButton>(root, "TimerButton",
                                                                          Place{{0.5f, 0}, {0, 20}, {400, 90}}, "", kGrey);
                // The caption label doubles as the countdown, which is why it starts empty.
                timer.timerCounterTextField = timer.buttonText;
                card.timerButton = &timer;
            }};
}

engine::Template OfferCardTemplate() {
    return {"OfferCard", [](GameObject& root) {
                auto& frame = root.AddComponent<UiImage>();
                // No anchors are set here, unlike on the upgrade card: an offer popup's card keeps
                // the defaults under its root and StackCards does not move it.
                frame.sizeDelta = {760, 520};
                frame.color = Color::FromHex(0xffffff);
                auto& card = root.AddComponent<brenvo_core::OfferCard>();
                card.offerImage = &Box(root, "Picture", Place{{0.5f, 1}, {0, -30}, {220, 220}}, kGold);
                card.offerNameTextField = &Label(root, "Name", Place{{0.5f, 1}, {0, -270}, {700, 70}}, "", 52, kInk);
                card.offerDurationTextField = &Label(root, "Duration", Place{{0.5f, 1}, {0, -340}, {700, 50}}, "", 38, kBlue);
                // With a width of 760 each of the two button places comes out 350 wide.
                CardButtons(card, root, 760);
            }};
}

// A bare mesh without interface parts: it is shown on the stage that BuildClaim sets up, where
// OpenClaim sends it through SetShowroom.
engine::Template TrophyTemplate() {
    return {"Trophy", [](GameObject& root) {
                root.AddComponent<engine::MeshRenderer>().SetMesh("trophy");
                root.transform().SetLocalScale(engine::Vec3(0.85f));
            }};
}

// ---- Popup templates -------------------------------------------------------------------

namespace {

const engine::Vec3 kShowroomSpot{0, -200, 0};  // far below the ground, out of the main camera's view

// Turns the prize on display slowly.
class ShowroomTurntable : public engine::Component {
public:
    void Update() override {
        const float dt = engine::Engine::Current().Time().DeltaTime();
        // 40 degrees per second whatever the frame rate, so a full turn takes 9 seconds. The new
        // turn is multiplied on the left, which rotates about the parent's up axis, so a tilted
        // prize still spins upright.
        transform().SetLocalRotation(glm::angleAxis(glm::radians(40.0f * dt), engine::kUp) * transform().LocalRotation());
    }
};

// The menu is made of three linked parts: a group of tab buttons, one page for each tab, and the
// card template from which the pages are filled.
void BuildUpgradeMenu(GameObject& root) {
    auto& menu = root.AddComponent<brenvo_core::UpgradePopupMenuBase>();
    menu.hasCloseButton = true;
    PopupFrame frame = BuildPopupFrame(menu, {960, 1500}, texts::Get(TextId::ShowcaseUpgrades));
    menu.titleTextFieldList = {&frame.title};
    menu.upgradeCardPrefab = UpgradeCardTemplate();
    auto& group = Child(frame.body, "Tabs").AddComponent<brenvo_core::TabGroupBase>();
    menu.tabGroup = &group;
    // Each row yields one tab and one page. The kinds decide which upgrades belong on the page, so
    // the water tab also takes the vehicle upgrades; an upgrade type listed in no row would have
    // no page here.
    const struct {
        const char* name;
        TextId caption;
        brenvo_core::TabType type;
        std::vector<UpgradeType> kinds;
    } tabs[] = {{"Player", TextId::ShowcaseTabCharacter, brenvo_core::TabType::Player, {UpgradeType::Player}},
                {"Water", TextId::ShowcaseTabWaterAndCarts, brenvo_core::TabType::Water,
                 {UpgradeType::Water, UpgradeType::Vehicle}}};
    // Tabs are placed by their centres at -200 and 200. At 380 wide they span -390 to -10 and 10
    // to 390, leaving 20 between them; a third tab would need new positions or widths.
    float x = -200;
    for (const auto& t : tabs) {
        UiButton& control = Button(frame.body, std::string("Tab_") + t.name, Place{{0.5f, 1}, {x, -170}, {380, 100}},
                                   texts::Get(t.caption), kGrey, 48);
        auto& tab = control.gameObject().AddComponent<brenvo_core::UpgradeTabButton>();
        tab.currentTabType = t.type;
        tab.activeColor = kAccent;
        tab.deActiveColor = kGrey;
        GameObject& pageObject = Child(frame.body, std::string("Page_") + t.name);
        auto& pageArea = pageObject.AddComponent<engine::UiElement>();
        pageArea.SetAnchors({0.5f, 1}, {0.5f, 1}, {0.5f, 1});
        // The tabs start 170 below the top and are 100 high, so they end at 270; the pages begin
        // 20 under that. All pages lie on the same spot, so one should show at a time.
        pageArea.SetAnchoredPosition({0, -290});
        pageArea.sizeDelta = {900, 1200};
        auto& page = pageObject.AddComponent<brenvo_core::UpgradeTabPage>();
        page.upgradeTypeList = t.kinds;
        // The cards become direct children of the page object, which is what StackCards walks over
        // when LateUpdate passes it the page.
        page.upgradeCardSpawnRoot = &pageObject;
        // All three links are needed: the tab knows its page, the menu lists the pages (LateUpdate
        // reads that list too), and the group lists the tabs.
        tab.tabPage = &page;
        menu.upgradePagesList.push_back(&page);
        group.tabButtonList.push_back(&tab);
        x += 400;
    }
}

// Cards under a page are stacked from its top (the menu and reminder lay them out).
void StackCards(engine::GameObject& root, float step) {
    // Interface y grows upward, so the offset goes down from 0: with a step of 270 the cards stand
    // at 0, -270 and -540. Four cards end 1060 below the top and fit a page of 1200; a fifth would
    // end at 1330.
    float y = 0;
    for (engine::Transform* child : root.transform().Children()) {
        auto* element = child->gameObject().GetComponent<engine::UiElement>();
        // Children without an interface element and hidden cards are passed over without using up
        // a step, so the cards after them close the gap.
        if (!element || !child->gameObject().ActiveSelf()) continue;
        element->SetAnchoredPosition({0, y});
        y -= step;
    }
}

// Serves two popup types, OfferCentered and Offer, so a change here alters both.
void BuildOffer(GameObject& root) {
    auto& popup = root.AddComponent<brenvo_core::SpecialOfferPopup>();
    popup.hasCloseButton = true;
    PopupFrame frame = BuildPopupFrame(popup, {900, 900}, texts::Get(TextId::ShowcaseOffer));
    popup.titleTextField = &frame.title;
    popup.spawnRoot = &Child(frame.body, "CardRoot");
    // The popup itself holds no offer fields; they are on the card made from this template under
    // CardRoot.
    popup.offerCardPrefab = OfferCardTemplate();
}

void BuildMiniOffer(GameObject& root) {
    auto& popup = root.AddComponent<brenvo_core::MiniOfferPopup>();
    popup.hasCloseButton = true;
    PopupFrame frame = BuildPopupFrame(popup, {820, 700}, texts::Get(TextId::ShowcaseMiniOffer));
    popup.offerImage = &Box(frame.body, "Picture", Place{{0.5f, 1}, {0, -170}, {180, 180}}, kBlue);
    popup.offerNameTextField = &Label(frame.body, "Name", Place{{0.5f, 1}, {0, -370}, {700, 70}}, "", 50, kInk);
    popup.offerDurationTextField = &Label(frame.body, "Duration", Place{{0.5f, 1}, {0, -440}, {700, 50}}, "", 36, kBlue);
    // The popup is its own card: its buttons are the card's.
    const float w = 370;
    // Two places of 370 in a body of 820 with margins of 25: the left runs from 25 to 395 and the
    // right from 425 to 795, with 30 between. As on the cards, price and normal share the left
    // place, rewarded and unlock the right.
    auto& price = CardButton<brenvo_core::PricePopupButton>(frame.body, "PriceButton", Place{{0, 0}, {25, 25}, {w, 90}}, "0", kGreen);
    price.priceTextField = price.buttonText;
    popup.priceButton = &price;
    // The button's caption, the button's price field and the popup's price field are all the same
    // label, so whichever of them is written, the one text on the button changes.
    popup.priceTextField = price.buttonText;
    popup.normalButton = &CardButton<brenvo_core::DefaultPopupButton>(frame.body, "NormalButton",
                                                                      Place{{0, 0}, {25, 25}, {w, 90}}, texts::Get(TextId::ShowcaseClaimFree), kBlue);
    popup.rewardedButton = &CardButton<brenvo_core::RewardedButtonBase>(frame.body, "RewardedButton",
                                                                        Place{{1, 0}, {-25, 25}, {w, 90}}, texts::Get(TextId::ShowcaseWatch), kPurple);
    auto& unlock = CardButton<brenvo_core::UnlockRewardButton>(frame.body, "UnlockButton", Place{{1, 0}, {-25, 25}, {w, 90}},
                                                               texts::Get(TextId::ShowcaseWatchToUnlock), kPurple);
    unlock.counterTextField = &Label(unlock.gameObject(), "Counter", Place{{1, 1}, {-8, -4}, {90, 40}}, "0/0", 30, kLight);
    popup.unlockRewardButton = &unlock;
}

void BuildCooldown(GameObject& root) {
    auto& popup = root.AddComponent<brenvo_core::CooldownPopupBase>();
    popup.hasCloseButton = true;
    PopupFrame frame = BuildPopupFrame(popup, {800, 600}, texts::Get(TextId::ShowcaseCoolingDown));
    popup.cooldownImage = &Box(frame.body, "Picture", Place{{0.5f, 1}, {0, -170}, {160, 160}}, kBlue);
    popup.cooldownName = &Label(frame.body, "Name", Place{{0.5f, 1}, {0, -350}, {700, 60}}, "", 48, kInk);
    popup.counterTextField = &Label(frame.body, "Counter", Place{{0.5f, 0}, {0, 60}, {500, 110}}, "0:00", 96, kAccent);
}

void BuildClaim(GameObject& root) {
    auto& popup = root.AddComponent<brenvo_core::PopupShowroomBase>();
    // There is no way out by a corner: this flag and the false passed to BuildPopupFrame go
    // together, and the claim and skip buttons are what the player has instead.
    popup.hasCloseButton = false;
    popup.delayDuration = 1;
    PopupFrame frame = BuildPopupFrame(popup, {900, 1200}, texts::Get(TextId::ShowcaseClaimTrophy), false);
    // The showroom: its own camera, drawn over the interface, looks at the
    // prize far below the ground, so it stands in the window's middle.
    GameObject& stage = root.scene().CreateObject("ShowroomStage");
    // The stage is created at the root of the scene, not under the popup, so the canvas's scale
    // and layout do not affect it. The popup reaches it through showroomStage.
    stage.transform().SetPosition(kShowroomSpot);
    GameObject& eye = root.scene().CreateObject("ShowroomCamera", &stage.transform());
    // From 7 back and 2 up, a pitch of 15 degrees drops the line of sight by about 1.9 by the time
    // it reaches the stage, so it passes about 0.1 above the prize's spot. Moving the camera means
    // adjusting the angle as well.
    eye.transform().SetLocalPosition({0, 2.0f, -7.0f});
    eye.transform().SetLocalEulerAngles({15, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    // Both flags are needed: as an overlay it adds to the main camera's picture, and drawing after
    // the interface keeps the popup's window from covering the prize.
    camera.overlay = true;
    camera.drawAfterUi = true;
    camera.fieldOfView = 40;
    // Sees the popup item layer and nothing else. BuildShopShowcase takes the same layer out of
    // the main camera's mask, so the two cameras share no objects.
    camera.cullingMask = engine::LayerBit(brenvo_core::PopupItemLayer());
    GameObject& spot = root.scene().CreateObject("Spot", &stage.transform());
    spot.AddComponent<ShowroomTurntable>();
    // The prize is put under the turning object, so the turntable works on any prize without the
    // prize needing a component of its own.
    popup.showRoomObjectSpawnParent = &spot;
    popup.showroomStage = &stage;
    // Switched off as the last step, once its parts and references are set, so its camera does not
    // draw over the screen before the popup needs it.
    stage.SetActive(false);
    popup.normalClaimButton = &Button(frame.body, "ClaimButton", Place{{0.5f, 0}, {0, 180}, {520, 130}}, texts::Get(TextId::ShowcaseClaim), kGreen, 60);
    // Lies exactly over the normal claim button: the two are alternatives, and one of them has to
    // be hidden.
    popup.rewardedClaimButton =
        &Button(frame.body, "RewardedClaimButton", Place{{0.5f, 0}, {0, 180}, {520, 130}}, texts::Get(TextId::ShowcaseWatchToClaim), kPurple, 60);
    popup.skipButton = &Button(frame.body, "SkipButton", Place{{0.5f, 0}, {0, 50}, {300, 90}}, texts::Get(TextId::ShowcaseSkip), kGrey, 44);
}

void BuildReminder(GameObject& root) {
    auto& popup = root.AddComponent<brenvo_core::UpgradeReminderPopup>();
    popup.hasCloseButton = true;
    PopupFrame frame = BuildPopupFrame(popup, {960, 900}, texts::Get(TextId::ShowcaseReminderTitle));
    popup.titleTextFieldList = {&frame.title};
    GameObject& rootArea = Child(frame.body, "Cards");
    auto& area = rootArea.AddComponent<engine::UiElement>();
    area.SetAnchors({0.5f, 1}, {0.5f, 1}, {0.5f, 1});
    area.SetAnchoredPosition({0, -170});
    // At 700 high there is room for the two cards OpenReminder asks for, which end at 520 (270 +
    // 250). A third would end at 790 and run past the area.
    area.sizeDelta = {900, 700};
    popup.spawnRoot = &rootArea;
    popup.upgradeCardPrefab = UpgradeCardTemplate();
}

}  // namespace

// None of these types is among those of PopupTemplates(), so adding them to the manager's list
// leaves one template for each type.
std::vector<brenvo_core::PopupTemplate> ShowcasePopupTemplates() {
    return {
        {PopupType::PopupUpgrade, {"UpgradeMenu", BuildUpgradeMenu}},
        {PopupType::OfferCentered, {"SpecialOffer", BuildOffer}},
        {PopupType::Offer, {"UpgradeOffer", BuildOffer}},
        {PopupType::MiniOffer, {"MiniOffer", BuildMiniOffer}},
        {PopupType::CooldownPopup, {"Cooldown", BuildCooldown}},
        {PopupType::PopupClaim, {"ClaimShowroom", BuildClaim}},
        {PopupType::ReminderMenu, {"Reminder", BuildReminder}},
    };
}

// ---- The scene ------------------------------------------------------------------------

namespace {

// A zone on the ground: a trigger pad with two fills and a counter; when it
// builds, a house stands on it.
brenvo_core::DefaultZone& AddZone(engine::Scene& scene, const std::string& id, const engine::Vec3& at, int cost,
                                  const Color& color, UiText& counter) {
    GameObject& object = scene.CreateObject("Zone_" + id);
    object.transform().SetPosition(at);
    auto& volume = object.AddComponent<engine::BoxCollider>();
    // Two units square on the ground and one high; the centre is raised by half the height so the
    // box stands on the ground instead of reaching below it. As a trigger it notices the walker
    // without blocking it.
    volume.size = {2.0f, 1.0f, 2.0f};
    volume.center = {0, 0.5f, 0};
    volume.isTrigger = true;
    GameObject& pad = scene.CreateObject("Pad", &object.transform());
    auto& padMesh = pad.AddComponent<engine::MeshRenderer>();
    padMesh.SetMesh("zone_pad");
    padMesh.SetColor(color);
    // Makes one flat layer of the zone at the given height. It captures the locals by reference,
    // so it must not be kept beyond this function.
    auto fill = [&](const char* name, const Color& c, float y) -> engine::MeshRenderer& {
        GameObject& o = scene.CreateObject(name, &object.transform());
        o.transform().SetLocalPosition({0, y, 0});
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.SetMesh("zone_fill");
        r.SetColor(c);
        r.castsShadow = false;
        return r;
    };
    engine::MeshRenderer& pure = fill("PureFill", Color(color.r, color.g, color.b, 0.35f), 0.0f);
    // Lies 0.01 above the translucent fill; at the same height the two surfaces would flicker
    // through each other.
    engine::MeshRenderer& radial = fill("RadialFill", color, 0.01f);
    GameObject& house = scene.CreateObject("House", &object.transform());
    house.AddComponent<engine::MeshRenderer>().SetMesh("house");
    house.transform().SetLocalScale(engine::Vec3(6.0f));
    // Hidden until the zone is complete, when the opener swaps it for the pad and the two fills.
    house.SetActive(false);

    auto& zone = object.AddComponent<brenvo_core::DefaultZone>();
    zone.myData.ID = id;
    zone.zoneStartCost = cost;
    zone.radialMeshRenderer = &radial;
    zone.pureMeshRenderer = &pure;
    // The counter is a label on the screen's canvas, not a child of the zone; ZoneLabel keeps it
    // over the zone.
    zone.countText = &counter;
    auto& opener = object.AddComponent<brenvo_core::ZoneObjectOpener>();
    opener.objectsToOpenList = {&house};
    opener.objectsToCloseList = {&pad, &pure.gameObject(), &radial.gameObject()};
    // The handler keeps a plain pointer, which holds because opener and zone sit on the same
    // object and go away together. An opener on another object would need a checked reference.
    brenvo_core::ZoneObjectOpener* openerPtr = &opener;
    zone.onZoneCompletedEvent.Add([openerPtr](const void*, const engine::EventArgs&) { openerPtr->OpenObjects(); });
    return zone;
}

// The counter of a zone, kept over it on screen.
class ZoneLabel : public engine::Component {
public:
    engine::Ref<engine::GameObject> zone;
    // Runs after the frame's updates, so the label uses the camera's position of this frame and
    // does not trail behind it.
    void LateUpdate() override {
        engine::Camera* camera = engine::Camera::Main();
        auto* element = GetComponent<engine::UiElement>();
        auto* canvas = engine::FindObjectOfType<engine::Canvas>();
        if (!camera || !zone || !element || !canvas) return;
        const engine::Vec3 s = camera->WorldToScreenPoint(zone->transform().Position() + engine::Vec3(0, 1.2f, 0));
        const float k = canvas->ScaleFactor();
        // The projected point is in pixels, while anchored positions are in the canvas's reference
        // units: at a scale of 0.5, pixel 270 becomes 540. This counts from the bottom left, so
        // the label must be anchored at {0, 0}, as BuildShopShowcase does.
        element->SetAnchoredPosition({s.x / k, s.y / k});
    }
};

}  // namespace

engine::Template CoinTemplate() {
    return {"Coin", [](GameObject& root) {
                auto& image = root.AddComponent<UiImage>();
                image.sizeDelta = {64, 64};
                image.color = kGold;
                // Neither the coin nor its shine catches touches, so coins flying across the
                // screen do not swallow taps meant for the buttons or the ground.
                image.raycastTarget = false;
                Box(root, "Shine", Place{{0.5f, 0.5f}, {-8, 8}, {20, 20}}, Color::FromHex(0xfff3b0)).raycastTarget = false;
                root.AddComponent<brenvo_core::Coin>();
            }};
}

// Call it after AddManagers and before the construction ends: it looks through the components
// already in the scene, and the managers should find the additions when they wake. A manager that
// is not there is skipped without a message.
void AddShowcaseShop(engine::Scene& scene) {
    for (const auto& c : scene.Components()) {
        if (auto* pool = dynamic_cast<brenvo_core::PoolManager*>(c))
            pool->poolObjectList.push_back(brenvo_core::PoolObject::Of<brenvo_core::Coin>(CoinTemplate(), 20));
        // Replaces the upgrade list as a whole, whereas the pool and popup lists are added to and
        // so keep the entries they already had.
        if (auto* upgrades = dynamic_cast<brenvo_core::UpgradeManager*>(c)) upgrades->allUpgradesList = ShowcaseUpgrades();
        if (auto* popups = dynamic_cast<brenvo_core::PopupManager*>(c))
            for (auto& t : ShowcasePopupTemplates()) popups->popupBaseList.push_back(std::move(t));
    }
}

namespace {

void BuildShopShowcase(engine::Scene& scene) {
    scene.BeginConstruction();
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 11.0f, -9.5f});
    cameraObject.transform().SetEulerAngles({52.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Leaves out the layer that the showroom camera draws, keeping this camera's other layers.
    camera.cullingMask &= ~engine::LayerBit(brenvo_core::PopupItemLayer());
    camera.backgroundColor = Color::FromHex(0xbfe3f5);

    // The managers must exist before AddShowcaseShop, which searches the scene for them.
    AddManagers(scene);
    AddShowcaseShop(scene);

    // The ground, a wall the walker stops at, the walker.
    scene.CreateObject("Ground").AddComponent<engine::MeshRenderer>().SetMesh("showcase_ground");
    GameObject& wall = scene.CreateObject("Wall");
    // At z 4.5 the wall stands inside the 5.5 limit to which OnGroundTap clamps, so a tap can send
    // the walker towards a point behind it and show that it stops.
    wall.transform().SetPosition({0, 0, 4.5f});
    wall.transform().SetLocalScale({6, 0.8f, 0.4f});
    wall.AddComponent<engine::MeshRenderer>().SetMesh("wall");
    wall.AddComponent<engine::BoxCollider>().center = {0, 0.5f, 0};
    GameObject& walkerObject = scene.CreateObject("Walker");
    walkerObject.transform().SetPosition({0, 0, -1.5f});
    walkerObject.transform().SetLocalScale(engine::Vec3(1.6f));
    walkerObject.AddComponent<engine::MeshRenderer>().SetMesh("walker");
    auto& body = walkerObject.AddComponent<engine::SphereCollider>();
    body.radius = 0.25f;
    body.center = {0, 0.3f, 0};
    // The same 3 as the speed upgrade's curve at level 0; keep them in step, so that the first
    // level reads as a rise from the walker's starting speed.
    walkerObject.AddComponent<game::ShowcaseWalker>().speed = 3.0f;

    // Its own screen: the score, the buttons, the coins, the zone counters.
    GameObject& hud = scene.CreateObject("ShowcaseHud");
    // Between the heads-up display at 0 and the popups at 10, so popups open over these controls.
    hud.AddComponent<engine::Canvas>().sortOrder = 5;
    auto& showcase = hud.AddComponent<ShopShowcase>();
    Box(hud, "TopBar", Place{{0.5f, 1}, {0, 0}, {1080, 190}}, kBar);
    Label(hud, "Title", Place{{0.5f, 1}, {0, -20}, {900, 70}}, texts::Get(TextId::ShowcaseTitle), 40, kLight);
    showcase.scoreLabel = &Label(hud, "Score", Place{{0.5f, 1}, {0, -100}, {600, 80}}, "0", 68, kGold);
    const struct {
        const char* name;
        TextId caption;
        // Pointer to the component's field for this button. The loop stores the created button
        // there, and Start later connects the same fields to their methods; a new button needs a
        // row here and a wire call there.
        engine::Ref<engine::UiButton> ShopShowcase::*slot;
        Color color;
    } buttons[] = {
        {"UpgradesButton", TextId::ShowcaseUpgrades, &ShopShowcase::upgradesButton, kGreen},
        {"OfferButton", TextId::ShowcaseOffer, &ShopShowcase::offerButton, kPurple},
        {"MiniOfferButton", TextId::ShowcaseMiniOffer, &ShopShowcase::miniOfferButton, kBlue},
        {"CooldownButton", TextId::ShowcaseCooldown, &ShopShowcase::cooldownButton, kGrey},
        {"ClaimButton", TextId::ShowcaseClaim, &ShopShowcase::claimButton, kAccent},
        {"ReminderButton", TextId::ShowcaseReminder, &ShopShowcase::reminderButton, kCalm},
        {"CoinsButton", TextId::ShowcaseCoins, &ShopShowcase::coinsButton, kGold},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        const float col = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
        // Two rows above the banner's band along the bottom edge.
        const float y = hud::kBannerHeight + 30 + (1 - row) * 140;
        // Four columns 260 apart with buttons of 240: they start at 30, 290, 550 and 810, and the
        // last ends at 1050. The first row is the upper one, since (1 - row) lifts it by 140;
        // button 5, for example, falls in column 1 of the lower row, at x 290.
        showcase.*buttons[i].slot = &Button(hud, buttons[i].name, Place{{0, 0}, {30 + col * 260, y}, {240, 120}},
                                            texts::Get(buttons[i].caption), buttons[i].color, 44);
    }
    GameObject& spawner = Child(hud, "CoinSpawner");
    // Stretched over the whole canvas, so the spawner's area is the full screen and not a small
    // box.
    spawner.AddComponent<engine::UiElement>().Stretch();
    auto& coins = spawner.AddComponent<brenvo_core::CoinSpawner>();
    coins.coinText = showcase.scoreLabel;
    coins.coinSpawnerData.coinProfileList = {{brenvo_core::CoinType::StarCoin, "star_coin"}};

    const struct {
        const char* id;
        engine::Vec3 at;
        int cost;
        Color color;
    } zones[] = {{"shop_zone_farm", {-3.0f, 0, 1.0f}, 6, kGreen}, {"shop_zone_well", {3.0f, 0, 1.0f}, 12, kBlue}};
    for (const auto& z : zones) {
        // The position given is a placeholder that ZoneLabel overwrites each frame, but the bottom
        // left anchor matters: its coordinates are counted from there.
        UiText& counter = Label(hud, std::string("Counter_") + z.id, Place{{0, 0}, {0, 0}, {200, 80}}, "", 56, kLight);
        brenvo_core::DefaultZone& zone = AddZone(scene, z.id, z.at, z.cost, z.color, counter);
        counter.gameObject().AddComponent<ZoneLabel>().zone = &zone.gameObject();
    }
    // Ends the construction begun at the top; everything the components read when they wake has to
    // be set above this.
    scene.EndConstruction();
}

}  // namespace

// Registers the builder without running it; the scene is built when it is loaded by its name.
void RegisterShopShowcaseScene(engine::SceneManager& scenes) { scenes.Register(kShopShowcaseScene, BuildShopShowcase); }

// ---- What the buttons open -------------------------------------------------------------------

void ShopShowcase::Start() {
    // The board's own screen stays out of the way.
    if (auto* ui = engine::FindObjectOfType<game::UIManager>())
        if (auto* canvas = ui->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    // Ties a button to one of the methods below. A button that was not set is passed over, so the
    // component also works on a screen with fewer buttons.
    auto wire = [this](engine::Ref<engine::UiButton>& b, void (ShopShowcase::*open)()) {
        if (!b) return;
        _clicks.push_back({b.Get(), b->onClick.Add([this, open](const void*, const engine::EventArgs&) { (this->*open)(); })});
    };
    wire(upgradesButton, &ShopShowcase::OpenUpgrades);
    wire(offerButton, &ShopShowcase::OpenOffer);
    wire(miniOfferButton, &ShopShowcase::OpenMiniOffer);
    wire(cooldownButton, &ShopShowcase::OpenCooldown);
    wire(claimButton, &ShopShowcase::OpenClaim);
    wire(reminderButton, &ShopShowcase::OpenReminder);
    wire(coinsButton, &ShopShowcase::SpawnCoins);
    // Taps come from the input manager and not from a button, so the handler's id is kept to let
    // OnDestroy remove it.
    if (auto* input = brenvo_core::Singleton::Get<brenvo_core::InputManager>())
        _tap = input->OnTap.Add([this](const void*, const brenvo_core::TouchEventArgs& t) { OnGroundTap(t.Position); });
}

void ShopShowcase::OnDestroy() {
    // The input manager is looked up again because it may already be gone when the scene closes.
    // If it is still there, the handler has to go: it captures this object and would otherwise be
    // called after its end.
    if (auto* input = brenvo_core::Singleton::Get<brenvo_core::InputManager>())
        if (_tap) input->OnTap.Remove(_tap);
}

void ShopShowcase::LateUpdate() {
    // The text is put together anew each frame, so it follows both the score and a change of
    // language.
    if (auto* score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>())
        if (scoreLabel) scoreLabel->text = texts::Get(TextId::ShowcaseScore) + std::to_string(score->GameScore());
    // Cards sit in a column under their page.
    for (auto* menu : scene().FindObjectsOfType<brenvo_core::UpgradePopupMenuBase>())
        for (auto& page : menu->upgradePagesList)
            if (page) StackCards(page->gameObject(), 270);
    // Stacking is repeated each frame for the menu and the reminder alike, so cards that appear,
    // hide or go away need not report it. The pages and spawn roots may still be unset, hence the
    // checks.
    for (auto* reminder : scene().FindObjectsOfType<brenvo_core::UpgradeReminderPopup>())
        if (reminder->spawnRoot) StackCards(*reminder->spawnRoot, 270);
}

void ShopShowcase::OnGroundTap(const engine::Vec2& screen) {
    engine::Camera* camera = engine::Camera::Main();
    auto* walker = engine::FindObjectOfType<game::ShowcaseWalker>();
    // A tap on a button or popup must not also send the walker off.
    if (!camera || !walker || engine::Canvas::IsPointerOverUI(screen)) return;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    // A level or rising ray does not meet the ground ahead, and a y near zero would make the
    // division below blow up.
    if (ray.direction.y >= -1e-4f) return;  // the sky
    // Solves origin.y + t * direction.y = 0 for the ground at height 0. From this camera, 11 up at
    // z -9.5 and pitched 52 degrees, a tap at the screen's centre gives t of about 14 and lands
    // near z -0.9.
    const float t = -ray.origin.y / ray.direction.y;
    engine::Vec3 at = ray.At(t);
    // Taps near the horizon land far out; clamping each axis by itself brings them to the edge of
    // the square, so the walker still goes roughly that way.
    at.x = std::clamp(at.x, -5.5f, 5.5f);
    at.z = std::clamp(at.z, -5.5f, 5.5f);
    walker->WalkTo(at);
}

void ShopShowcase::OpenUpgrades() {
    if (auto* popups = brenvo_core::PopupManager::Instance()) popups->OpenUpgradePopupTabs(texts::Get(TextId::ShowcaseUpgrades));
}

void ShopShowcase::OpenOffer() {
    auto* popups = brenvo_core::PopupManager::Instance();
    if (!popups) return;
    auto offer = std::make_shared<ShowcaseOffer>();
    offer->name = texts::Get(TextId::ShowcaseCoinPack);
    offer->sprite = "coin_pack";
    // Single needs no unlock count, which stays 0. As money is allowed too, the offer can also be
    // bought for the price below.
    offer->purchaseType = RewardedPopupButtonPurchaseType::Single;
    offer->canPurchaseWithMoney = true;
    offer->price = 30;
    offer->duration = 90;
    // Captures nothing and looks the spawner up when the offer is claimed, so it does not depend
    // on this component, or on a spawner from the time of opening, still being there.
    offer->onClaimed = [] {
        if (auto* spawner = brenvo_core::CoinSpawner::Instance()) spawner->SpawnCoins({0, 0, 0}, 15, 3, false, true, false);
    };
    // Opening may yield no popup, in which case there is no title to change.
    if (auto* popup = popups->OpenOfferPopupCentered(offer)) popup->ChangeTitle(texts::Get(TextId::ShowcaseOffer));
}

void ShopShowcase::OpenMiniOffer() {
    auto* popups = brenvo_core::PopupManager::Instance();
    if (!popups) return;
    auto offer = std::make_shared<ShowcaseOffer>();
    offer->name = texts::Get(TextId::ShowcaseGoldenBoots);
    offer->sprite = "gold_boots";
    offer->purchaseType = RewardedPopupButtonPurchaseType::Multiple;
    // Goes with Multiple above. Price and duration are left at 0 and buying with money stays off,
    // so the unlock count is the one condition set here.
    offer->unlockCount = 3;
    offer->onClaimed = [] {
        if (auto* spawner = brenvo_core::CoinSpawner::Instance()) spawner->SpawnCoins({0, 0, 0}, 10, 5, false, true, false);
    };
    popups->OpenMiniOfferPopup(offer);
}

void ShopShowcase::OpenCooldown() {
    auto* popups = brenvo_core::PopupManager::Instance();
    if (!popups) return;
    auto target = std::make_shared<ShowcaseCooldown>();
    // One cooldown runs through openings: it started at the first.
    if (!_cooldown || !_cooldown->IsRunning())
        _cooldown = game::Chronometer::Start(*this, static_cast<float>(target->GetDuration()));
    // The same chronometer is passed at each opening, so closing the popup does not reset it:
    // reopened after 30 of the 75, it has 45 left. Once it has run out, the next press starts a
    // new one.
    popups->OpenCooldownPopup(target, _cooldown);
}

void ShopShowcase::OpenClaim() {
    auto* popups = brenvo_core::PopupManager::Instance();
    if (!popups) return;
    // The trophy is set after opening because it needs the stage that BuildClaim makes with the
    // popup. If no showroom popup comes back, nothing more is done.
    if (auto* popup = popups->OpenAs<brenvo_core::PopupShowroomBase>(PopupType::PopupClaim))
        popup->SetShowroom(TrophyTemplate());
}

void ShopShowcase::OpenReminder() {
    auto* popups = brenvo_core::PopupManager::Instance();
    auto* upgrades = brenvo_core::Singleton::Get<brenvo_core::UpgradeManager>();
    if (!popups || !upgrades) return;
    std::vector<brenvo_core::UpgradeBase*> list;
    // The keys must match those in ShowcaseUpgrades letter for letter; one the manager does not
    // know is left out of the list and the reminder opens with the rest.
    for (const char* key : {"walker_speed", "truck_capacity"})
        if (auto* u = upgrades->GetUpgradeClone(key)) list.push_back(u);
    if (auto* popup = popups->OpenUpgradeReminder(list)) popup->ChangeTitle(texts::Get(TextId::ShowcaseReminderTitle));
}

void ShopShowcase::SpawnCoins() {
    if (auto* spawner = brenvo_core::CoinSpawner::Instance()) spawner->SpawnCoins({0, 0, 0}, 10, -1, false, true, true);
}

}  // namespace content
