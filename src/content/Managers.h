#pragma once
// The game scene's manager objects, as the scene editor would have placed them.
#include <string>

#include "engine/Scene.h"

namespace content {

// The advertisement keys the mediation platform issued for the app; the app
// loads them from its configuration before the game scene is built.
struct AdKeys {
    std::string appKey;
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;
};
AdKeys& AdKeyValues();

// Creates the manager objects (the game manager last, so that its creation
// step finds the others) and wakes them together. Call it before creating
// objects that look managers up in their Awake; managers are ready from Start on.
void AddManagers(engine::Scene& scene);

}  // namespace content
