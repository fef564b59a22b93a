/*
 * Switches the banner frame's scene object on and off. Start subscribes to the manager's notice
 * about disabled advertisements, DisableBanner answers it, and the listening flag lets whichever
 * of DisableBanner and OnDestroy comes first drop the handler.
 */
#include "monetization/Banner.h"

#include "engine/GameObject.h"
#include "monetization/AdsManager.h"
#include "monetization/RemoteSettings.h"

namespace game {

bool Banner::EnableBannerCanvas() { return RemoteSettings::EnableBannerCanvas.Get(); }

void Banner::Start() {
    if (AdsManager* ads = AdsManager::Instance()) {
        if (!ads->IsAdsDisabled()) {
            _disabledHandler = ads->OnAdsDisabled.Add([this](const void*, const engine::EventArgs&) { DisableBanner(); });
            _listening = true;
        } else {
            gameObject().SetActive(false);
        }
    }
    gameObject().SetActive(EnableBannerCanvas());
}

void Banner::DisableBanner() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    gameObject().SetActive(!ads->IsAdsDisabled());
    if (_listening) ads->OnAdsDisabled.Remove(_disabledHandler);
    _listening = false;
}

void Banner::OnDestroy() {
    // The handler captures this component, so it must leave the manager's list before the
    // component is gone.
    if (AdsManager* ads = AdsManager::Instance(); ads && _listening) ads->OnAdsDisabled.Remove(_disabledHandler);
    _listening = false;
}

}  // namespace game
