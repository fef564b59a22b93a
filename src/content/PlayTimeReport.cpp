#include "content/PlayTimeReport.h"

#include "engine/GameObject.h"
#include "monetization/ComManager.h"

namespace content {

PlayTimeReportValues& ReportValues() {
    static PlayTimeReportValues values;
    return values;
}

void AddPlayTimeReport(engine::Scene& scene) {
    scene.BeginConstruction();  // the settings are in place before its creation step reads them
    auto& report = scene.CreateObject("ComManager").AddComponent<ComManager>();
    report.serverUrl = ReportValues().serverUrl;
    report.AppID = ReportValues().appId;
    report.AuthorizationKey = ReportValues().authorizationKey;
    scene.EndConstruction();
}

}  // namespace content
