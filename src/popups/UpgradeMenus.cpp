/*
 * Fills popups with upgrade cards, keeps those cards current while the popup is open, and runs a
 * claim popup's buttons and 3D object. Building binds each card to an upgrade copy; opening
 * refreshes the cards and subscribes to the score's rise and fall, so a score change refreshes
 * them again until closing unsubscribes. The two card popups share this through Follow and
 * Unfollow, which work on the pair of handler ids each popup holds. The claim popup stores its
 * click handler ids in the same way.
 */
#include "popups/UpgradeMenus.h"

#include <algorithm>

#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "board/UpgradeManager.h"

namespace brenvo_core {
namespace {

// Overwrites both ids, so callers run Unfollow first; otherwise the old handlers could no longer
// be removed. With no ScoreManager the ids stay as they were.
void Follow(engine::HandlerId& up, engine::HandlerId& down, std::function<void()> update) {
    auto* score = Singleton::Get<ScoreManager>();
    if (!score) return;
    up = score->OnScoreIncreased.Add([update](const void*, const engine::EventArgs&) { update(); });
    down = score->OnScoreDecreased.Add([update](const void*, const engine::EventArgs&) { update(); });
}

// An id of 0 means no handler, so a repeated call removes nothing. The ids are cleared even when
// there is no ScoreManager.
void Unfollow(engine::HandlerId& up, engine::HandlerId& down) {
    if (auto* score = Singleton::Get<ScoreManager>()) {
        if (up) score->OnScoreIncreased.Remove(up);
        if (down) score->OnScoreDecreased.Remove(down);
    }
    up = down = 0;
}

bool Contains(const std::vector<UpgradeType>& list, UpgradeType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

int PopupItemLayer() { return 10; }

// ---- Upgrade menu ---------------------------------------------------------------

void UpgradePopupMenuBase::BuildPopup() {
    if (IsBuilt()) return;
    PopupMenuBase::BuildPopup();
    SetUpgrades();
}

void UpgradePopupMenuBase::SetUpgrades() {
    for (auto& card : SpawnedUpgradeCardsList)
        if (card) engine::Destroy(card->gameObject());
    SpawnedUpgradeCardsList.clear();
    auto* manager = Singleton::Get<UpgradeManager>();
    if (!manager) return;
    for (const auto& copy : manager->AllUpgradesListClones()) {
        // Without pages no card is spawned, even with useTabs off, because back() below needs a
        // non-empty list.
        if (upgradePagesList.empty()) return;
        // The last page is the fallback. With pages listing {Speed}, {Speed, Load} and {Cart},
        // Speed goes to the first, Load to the second and an unlisted type to the third; with
        // useTabs off, each card goes to the third.
        UpgradeTabPage* page = upgradePagesList.back().Get();
        if (useTabs) {
            for (auto& p : upgradePagesList)
                if (p && Contains(p->upgradeTypeList, copy->upgradeType)) {
                    page = p.Get();
                    break;
                }
        }
        engine::Transform* parent =
            page && page->UpgradeCardSpawnRoot() ? &page->UpgradeCardSpawnRoot()->transform() : &transform();
        UpgradeCard* card = scene().InstantiateAs<UpgradeCard>(upgradeCardPrefab, {0, 0, 0}, engine::Quat(1, 0, 0, 0), parent);
        if (!card) continue;
        card->SetUpgradeCard(*copy);
        copy->SetActiveStatus(!copy->manuelStart);
        card->gameObject().SetActive(copy->IsActive());
        SpawnedUpgradeCardsList.push_back(card);
    }
}

void UpgradePopupMenuBase::OnPopupOpened() {
    PopupMenuBase::OnPopupOpened();
    // Activity may have changed since the cards were built, so it is read again. This also lifts
    // an earlier SetByType filter, which therefore has to be applied after opening.
    for (auto& card : SpawnedUpgradeCardsList)
        if (card && card->MyUpgradeBase()) card->gameObject().SetActive(card->MyUpgradeBase()->IsActive());
    UpdateUpgradeCards(this, {});
    // Opening twice without a close would otherwise leave the first pair of handlers subscribed
    // with their ids lost.
    Unfollow(_up, _down);
    Follow(_up, _down, [this] { UpdateUpgradeCards(this, {}); });
}

void UpgradePopupMenuBase::OnPopupClosed() {
    PopupMenuBase::OnPopupClosed();
    Unfollow(_up, _down);
}

void UpgradePopupMenuBase::UpdateUpgradeCards(const void*, const engine::EventArgs&) {
    for (auto& card : SpawnedUpgradeCardsList)
        if (card) card->UpdateCard();
}

void UpgradePopupMenuBase::SetTabGroup(TabType targetType) {
    if (!tabGroup) return;
    // A matching button gets OnTabDown right after its own OnTabExit; if no type matches, the
    // buttons only get OnTabExit.
    for (auto& b : tabGroup->TabButtonList()) {
        if (!b) continue;
        tabGroup->OnTabExit(*b);
        if (b->CurrentTabType() == targetType) tabGroup->OnTabDown(*b);
    }
}

void UpgradePopupMenuBase::SetBadgeTransform(engine::GameObject* targetTransform) {
    for (auto& card : SpawnedUpgradeCardsList)
        if (card) card->SetBadgeTargetTransform(targetTransform);
}

void UpgradePopupMenuBase::SetByType(UpgradeType targetType) { SetByType(std::vector<UpgradeType>{targetType}); }

// A card shows only if its upgrade is active and its type is listed, so an empty list hides each
// card that has an upgrade. Cards without one keep their state.
void UpgradePopupMenuBase::SetByType(const std::vector<UpgradeType>& targetTypeList) {
    for (auto& card : SpawnedUpgradeCardsList) {
        if (!card || !card->MyUpgradeBase()) continue;
        UpgradeBase& u = *card->MyUpgradeBase();
        card->gameObject().SetActive(u.IsActive() && Contains(targetTypeList, u.upgradeType));
    }
}

void UpgradePopupMenuBase::ChangeTitle(const std::string& newTitle) {
    for (auto& label : titleTextFieldList)
        if (label) label->text = newTitle;
}

// ---- Reminder ---------------------------------------------------------------------

void UpgradeReminderPopup::ChangeTitle(const std::string& title) {
    for (auto& label : titleTextFieldList)
        if (label) label->text = title;
}

void UpgradeReminderPopup::SetUpgrade(const std::vector<UpgradeBase*>& upgradeBase) {
    SpawnedUpgradeCard.clear();
    engine::Transform* parent = spawnRoot ? &spawnRoot->transform() : &transform();
    for (UpgradeBase* upgrade : upgradeBase) {
        if (!upgrade) continue;
        UpgradeBase* copy = upgrade->GetClone();
        if (!copy) continue;
        UpgradeCard* card = scene().InstantiateAs<UpgradeCard>(upgradeCardPrefab, {0, 0, 0}, engine::Quat(1, 0, 0, 0), parent);
        if (!card) continue;
        SpawnedUpgradeCard.push_back(card);
        card->SetUpgradeCard(*copy);
        card->OnClaimAction.Add([this](const void* s, const engine::EventArgs& a) { OnPurchase(s, a); });
    }
}

// Goes through OnPopupClosed, so a purchase also ends the score subscription.
void UpgradeReminderPopup::OnPurchase(const void*, const engine::EventArgs&) { OnPopupClosed(); }

void UpgradeReminderPopup::OnPopupOpened() {
    ReminderPopupBase::OnPopupOpened();
    UpdateUpgradeCards(this, {});
    Unfollow(_up, _down);
    Follow(_up, _down, [this] { UpdateUpgradeCards(this, {}); });
}

void UpgradeReminderPopup::UpdateUpgradeCards(const void*, const engine::EventArgs&) {
    for (auto& card : SpawnedUpgradeCard)
        if (card) card->UpdateCard();
}

void UpgradeReminderPopup::OnPopupClosed() {
    ReminderPopupBase::OnPopupClosed();
    Unfollow(_up, _down);
}

// ---- Claim popup ---------------------------------------------------------------------

void PopupClaimBase::RegisterEvents() {
    PopupBase::RegisterEvents();
    // Returns 0 for a missing button, which UnregisterEvents reads as nothing to remove.
    auto wire = [](engine::Ref<engine::UiButton>& b, std::function<void()> f) -> engine::HandlerId {
        return b ? b->onClick.Add([f](const void*, const engine::EventArgs&) { f(); }) : 0;
    };
    _normal = wire(normalClaimButton, [this] { OnNormalClaimButtonClicked(); });
    _rewarded = wire(rewardedClaimButton, [this] { OnRewardedClaimButtonClicked(); });
    _skip = wire(skipButton, [this] { OnSkipButtonClicked(); });
}

void PopupClaimBase::UnregisterEvents() {
    PopupBase::UnregisterEvents();
    if (normalClaimButton && _normal) normalClaimButton->onClick.Remove(_normal);
    if (rewardedClaimButton && _rewarded) rewardedClaimButton->onClick.Remove(_rewarded);
    if (skipButton && _skip) skipButton->onClick.Remove(_skip);
    _normal = _rewarded = _skip = 0;
}

void PopupClaimBase::SetButtons() {
    PopupBase::SetButtons();
    if (skipButton) skipButton->gameObject().SetActive(hasSkipButton);
    if (rewardedClaimButton) rewardedClaimButton->gameObject().SetActive(isRewarded);
    if (normalClaimButton) normalClaimButton->gameObject().SetActive(!isRewarded);
}

engine::Routine PopupClaimBase::OpeningRoutineMain() {
    if (hasSkipButton && skipButton) {
        skipButton->gameObject().SetActive(false);
        // Started before the base opening is awaited, so the wait runs alongside it; that is why
        // openingDuration is added. An opening of 0.5 with the default delay of 1 passes 1.5.
        StartRoutine(DelayOpen(engine::Ref<engine::GameObject>(&skipButton->gameObject()), openingDuration + delayDuration));
    }
    co_await PopupBase::OpeningRoutineMain();
}

void PopupShowroomBase::SetShowroom(const engine::Template& showRoomObject) {
    if (engine::GameObject* old = _spawnedShowRoomObject.Get()) engine::Destroy(*old);
    engine::Transform* parent = showRoomObjectSpawnParent ? &showRoomObjectSpawnParent->transform() : &transform();
    engine::GameObject& copy = scene().Instantiate(showRoomObject, parent);
    // Walks the copy and its descendants with an explicit stack, so nested parts get the popup
    // layer too.
    std::vector<engine::GameObject*> stack{&copy};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        o->SetLayer(PopupItemLayer());
        for (engine::Transform* child : o->transform().Children()) stack.push_back(&child->gameObject());
    }
    // Drops any offset stored in the template, so the object sits at its parent's origin.
    copy.transform().SetLocalPosition({0, 0, 0});
    copy.transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    _spawnedShowRoomObject = &copy;
}

}  // namespace brenvo_core
