/*
 * The enter handler raises a flag and starts a polling routine; the exit handler lowers the flag,
 * and the routine ends when it next wakes and finds it down.
 */
#include "monetization/AdTriggerPoint.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "monetization/AdsManager.h"
#include "monetization/RemoteSettings.h"

namespace game {

bool AdTriggerPoint::EnableInterAds() { return RemoteSettings::EnableInterAdsOnTriggerPoint.Get(); }

bool AdTriggerPoint::IsTarget(engine::Collider& other) {
    return other.gameObject().GetComponent<IInterAdTriggerTarget>() != nullptr;
}

void AdTriggerPoint::OnTriggerEnter(engine::Collider& other) {
    // Entering again while the flag is up starts nothing.
    if (!IsTarget(other) || !EnableInterAds() || _isPlayerTriggered) return;
    _isPlayerTriggered = true;
    StartRoutine(CheckForInterAd());
}

void AdTriggerPoint::OnTriggerExit(engine::Collider& other) {
    if (IsTarget(other)) _isPlayerTriggered = false;
}

engine::Routine AdTriggerPoint::CheckForInterAd() {
    while (true) {
        if (!_isPlayerTriggered) co_return;
        AdsManager* ads = AdsManager::Instance();
        if (ads && ads->CanTriggerInterAd()) {
            ads->PlayInterAd();
            // Lowered here as well, so a later entry can start a new check after an interstitial
            // was requested.
            _isPlayerTriggered = false;
            co_return;
        }
        co_await engine::WaitForSeconds{CheckSeconds};
    }
}

}  // namespace game
