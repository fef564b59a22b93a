#pragma once
// Reports the revenue of every paid advertisement impression to the analytics
// service. The first instance lives for the whole run; later copies (a scene
// that holds one is loaded again) remove themselves, so each impression is
// reported once.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "monetization/MediationCallbacks.h"

namespace game {

class ControllerAdImpression : public engine::Component {
public:
    static constexpr const char* AdPlatform = "Tandor";
    static constexpr const char* Currency = "USD";

    static inline engine::Ref<ControllerAdImpression> Instance;

    void Awake() override;
    void OnDestroy() override;

    void OnImpressionTrackedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo, const std::string& adFormat);

private:
    void Listen(engine::Event<sdk::AdRevenuePaidArgs>& revenuePaid, const char* adFormat, engine::HandlerId& handler);

    engine::HandlerId _interstitialHandler = 0;
    engine::HandlerId _rewardedHandler = 0;
    engine::HandlerId _bannerHandler = 0;
};

}  // namespace game
