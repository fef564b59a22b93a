#pragma once
// Places in a scene where a due interstitial may play: when the object that
// carries an IInterAdTriggerTarget (the player's avatar, say) enters the
// point's trigger volume, the point checks at once and then every 0.5 s
// whether the advertisement manager has an interstitial waiting for a
// trigger point, and plays it. Leaving the volume ends the checks. No object
// of this game carries the target; the point is ready for scenes that do.
#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace engine {
class Collider;
}

namespace game {

// Marks the object whose arrival at a trigger point may start an interstitial.
class IInterAdTriggerTarget {
public:
    virtual ~IInterAdTriggerTarget() = default;
};

class AdTriggerPoint : public engine::Component {
public:
    static constexpr float CheckSeconds = 0.5f;

    // "mt_enable_inter_ad_on_ad_trigger_point".
    static bool EnableInterAds();
    bool IsPlayerTriggered() const { return _isPlayerTriggered; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static bool IsTarget(engine::Collider& other);
    engine::Routine CheckForInterAd();

    bool _isPlayerTriggered = false;
};

}  // namespace game
