#pragma once
// The game scene's natural breaks for interstitials: a due one opens only
// once a placement has played out (its score label gone, the camera still)
// and nothing else holds the player: no finger on the screen, no cell picked,
// no panel, confirmation, popup, quest card or review card open. Each
// interstitial waits for a placement made after the one before it, so none
// comes right after a (re)start.
#include <cstddef>
#include <optional>

#include "engine/Component.h"
#include "monetization/IInterAdBreak.h"

namespace content {

class InterAdBreaks : public engine::Component, public game::IInterAdBreak {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsInterAdBreak() const override;
    void OnInterAdOpened() override;

private:
    // Counted once the board has started (and restored a saved board).
    std::optional<std::size_t> _placementsAtLastAd;
    bool _registered = false;
};

// The first of the reasons above that holds now; nullptr at a break.
const char* WhyNoInterAdBreak();

}  // namespace content
