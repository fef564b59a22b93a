#pragma once
// The play-time report's object of the game scene and its scene settings,
// which the app fills from its configuration before the scene loads.
#include <string>

#include "engine/Scene.h"

namespace content {

struct PlayTimeReportValues {
    std::string serverUrl;  // empty: no reports
    std::string appId = "hexvale";
    std::string authorizationKey;  // a secret: only the report's header carries it
};
PlayTimeReportValues& ReportValues();

void AddPlayTimeReport(engine::Scene& scene);

}  // namespace content
