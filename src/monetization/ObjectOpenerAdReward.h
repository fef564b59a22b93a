#pragma once
// A scene button's rewarded advertisement that opens and closes objects:
// CheckAd (bound to the button) asks for a video; a finished one shows the
// objects of openOnPurchase, hides those of closeOnPurchase, runs OnComplete
// and, unless told otherwise, removes its own object. A failed or skipped
// video runs OnFailed or OnSkipped. Without an advertisement manager the
// reward is granted at once.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "monetization/IAdReward.h"

namespace game {

class ObjectOpenerAdReward : public engine::Component, public IAdReward {
public:
    // Scene values.
    std::string rewardName;
    bool destroyOnPurchase = true;
    std::vector<engine::Ref<engine::GameObject>> openOnPurchase;
    std::vector<engine::Ref<engine::GameObject>> closeOnPurchase;
    bool dontDestroyObject = false;
    engine::Event<> OnComplete;
    engine::Event<> OnFailed;
    engine::Event<> OnSkipped;

    void CheckAd();
    void Build();

    void OnReward() override { Build(); }
    void OnRewardFailed() override;
    void OnRewardSkipped() override;
    std::string GetRewardName() const override { return rewardName; }
    float GetRewardAmount() const override { return 0; }
};

}  // namespace game
