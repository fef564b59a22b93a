#pragma once
// The shop showcase: a scene that runs the studio framework's shop pieces the
// board game carries without using (upgrades, cards and offers, menus with
// tabs, the claim popup with a showroom, zones and coins), the way a UI
// library ships its demo window. Open it with `hexvale --scene Shop_Showcase`.
//
// Content of its own: five upgrades on two tab pages, a zone offer, a
// cooldown, a claim popup with a trophy, two zones on the ground, a walker
// that goes where the ground is tapped, and a button that spawns coins into
// the score. The score it spends is the save record's, like the framework's.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/UiButton.h"
#include "engine/UiText.h"
#include "framework/Chronometer.h"
#include "framework/PopupManager.h"
#include "board/UpgradeBase.h"

namespace content {

inline constexpr const char* kShopShowcaseScene = "Shop_Showcase";

void RegisterShopShowcaseScene(engine::SceneManager& scenes);

// The showcase's upgrades (the scene's upgrade manager gets these assets).
std::vector<std::shared_ptr<const brenvo_core::UpgradeBase>> ShowcaseUpgrades();
// Its popup templates, by type.
std::vector<brenvo_core::PopupTemplate> ShowcasePopupTemplates();
// Gives the managers of a scene under construction (AddManagers) the
// showcase's upgrades and popup templates.
void AddShowcaseShop(engine::Scene& scene);
// Card templates (their roots carry an UpgradeCard / OfferCard).
engine::Template UpgradeCardTemplate();
engine::Template OfferCardTemplate();
// A coin of the coin spawner (pooled).
engine::Template CoinTemplate();
// The trophy shown in the claim popup's showroom.
engine::Template TrophyTemplate();

// The showcase's buttons and what they open; taps on the ground send the walker.
class ShopShowcase : public engine::Component {
public:
    engine::Ref<engine::UiText> scoreLabel;
    engine::Ref<engine::UiButton> upgradesButton, offerButton, miniOfferButton, cooldownButton, claimButton,
        reminderButton, coinsButton;

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void OpenUpgrades();
    void OpenOffer();
    void OpenMiniOffer();
    void OpenCooldown();
    void OpenClaim();
    void OpenReminder();
    void SpawnCoins();

private:
    void OnGroundTap(const engine::Vec2& screen);
    std::vector<std::pair<engine::UiButton*, engine::HandlerId>> _clicks;
    engine::HandlerId _tap = 0;
    std::shared_ptr<game::Chronometer> _cooldown;  // one count runs through openings
};

}  // namespace content
