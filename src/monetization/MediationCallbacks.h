#pragma once
// The revenue-paid callbacks of the advertisement mediation SDK, one per
// format. The mediation stand-in raises them on the main thread when an
// impression is paid; ControllerAdImpression listens.
#include <string>

#include "engine/Event.h"

namespace sdk {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars
};

struct AdRevenuePaidArgs {
    std::string adUnitId;
    AdInfo adInfo;
};

struct MediationCallbacks {
    static inline engine::Event<AdRevenuePaidArgs> OnInterstitialAdRevenuePaid;
    static inline engine::Event<AdRevenuePaidArgs> OnRewardedAdRevenuePaid;
    static inline engine::Event<AdRevenuePaidArgs> OnBannerAdRevenuePaid;
};

}  // namespace sdk
