#pragma once
// The advertisement controller, reached through its single Instance (the
// first one created; later copies remove themselves) and kept across scene
// loads. So far it holds the interstitial timer switch and the reward of the
// last rewarded request; the mediation SDK that plays videos is not attached
// yet, so no video is ever available.
#include <memory>

#include "engine/Component.h"
#include "monetization/IAdReward.h"

namespace game {

class AdsManager : public engine::Component {
public:
    // The live manager, or nullptr when the game runs without one.
    static AdsManager* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

    void StartInterAdTimer() { _isInterAdReady = true; }
    // The timer value stays; it only stops counting towards an interstitial.
    void StopInterAdTimer() { _isInterAdReady = false; }
    bool IsInterAdReady() const { return _isInterAdReady; }

    // Remembers the reward; a video would play here when one is available.
    void PlayRewardedAd(std::shared_ptr<IAdReward> adReward) { _currentAdReward = std::move(adReward); }
    IAdReward* CurrentAdReward() const { return _currentAdReward.get(); }

private:
    static inline AdsManager* _instance = nullptr;
    bool _isInterAdReady = false;
    std::shared_ptr<IAdReward> _currentAdReward;
};

}  // namespace game
