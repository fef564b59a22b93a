#pragma once
// Our stand-in for the analytics SDKs: every event becomes one JSON object on
// its own line of a file in the data folder (analytics.jsonl), flushed at
// once so that a crash loses nothing already sent. "time" is game time.
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "monetization/Analytics.h"

namespace sdk {

class JsonlAnalytics : public IAnalytics {
public:
    static constexpr const char* kDataFileName = "analytics.jsonl";

    // Appends to the file at `path`; when it cannot be opened the error is
    // logged once and events are dropped.
    explicit JsonlAnalytics(const std::string& path);

    void LogEvent(const std::string& name, int level, const AnalyticsParams* params) override;
    void LevelStarted(int level, const AnalyticsParams* params) override;
    void LevelCompleted(int level, const AnalyticsParams* params) override;
    void LevelFailed(int level, const AnalyticsParams* params) override;
    void TrackAttribution(const std::string& token) override;
    void CheckDependencies(std::function<void(int status)> done) override;
    void LogAdRevenue(const std::string& name, const AnalyticsParams& params) override;

private:
    // A line that starts with the time and the type.
    static nlohmann::ordered_json Line(const char* type);
    static nlohmann::ordered_json ToJson(const AnalyticsParams& params);
    void LevelLine(const char* type, int level, const AnalyticsParams* params);
    void Write(const nlohmann::ordered_json& line);

    std::string _path;
    std::ofstream _out;
};

}  // namespace sdk
