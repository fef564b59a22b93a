/*
 * Connects a scene object to the rewarded advertisement flow. CheckAd gives the manager a
 * SceneAdReward, which forwards the result to the component through a weak reference; the
 * component then raises the matching event, switches its objects and may destroy itself.
 */
#include "monetization/ObjectOpenerAdReward.h"

#include <memory>

#include "engine/Engine.h"
#include "monetization/AdsManager.h"

namespace game {
namespace {

// What the manager holds: the scene object may be gone by the time the
// video ends, and then the result reaches nobody.
class SceneAdReward : public IAdReward {
public:
    // The name is copied now, so GetRewardName still answers after the scene object is gone.
    explicit SceneAdReward(ObjectOpenerAdReward& target) : _target(&target), _name(target.GetRewardName()) {}
    void OnReward() override {
        if (auto* t = _target.Get()) t->OnReward();
    }
    void OnRewardFailed() override {
        if (auto* t = _target.Get()) t->OnRewardFailed();
    }
    void OnRewardSkipped() override {
        if (auto* t = _target.Get()) t->OnRewardSkipped();
    }
    std::string GetRewardName() const override { return _name; }
    float GetRewardAmount() const override { return 0; }

private:
    engine::Ref<ObjectOpenerAdReward> _target;
    std::string _name;
};

}  // namespace

void ObjectOpenerAdReward::CheckAd() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->PlayRewardedAd(std::make_shared<SceneAdReward>(*this));
    } else {
        Build();
    }
}

// Listeners of OnComplete run before any object is switched. Closing comes after opening, so an
// object in both lists ends up inactive.
void ObjectOpenerAdReward::Build() {
    OnComplete.Raise(this);
    for (auto& object : openOnPurchase)
        if (object) object->SetActive(true);
    for (auto& object : closeOnPurchase)
        if (object) object->SetActive(false);
    if (destroyOnPurchase && !dontDestroyObject) engine::Destroy(gameObject());
}

// Unlike Build, this ignores destroyOnPurchase: after a failed or skipped video only
// dontDestroyObject keeps the object.
void ObjectOpenerAdReward::OnRewardFailed() {
    OnFailed.Raise(this);
    if (!dontDestroyObject) engine::Destroy(gameObject());
}

void ObjectOpenerAdReward::OnRewardSkipped() {
    OnSkipped.Raise(this);
    if (!dontDestroyObject) engine::Destroy(gameObject());
}

}  // namespace game
