#pragma once
// Our stand-in for the analytics SDKs: every event becomes one JSON object on
// its own line of a file in the data folder (analytics.jsonl), written at
// once so that a crash loses nothing already sent. "time" is game time. The
// file keeps about kFileBytes; the part before is kept as "analytics.jsonl.1".
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#include "engine/AppendFile.h"
#include "monetization/Analytics.h"

namespace sdk {

class JsonlAnalytics : public IAnalytics {
public:
    static constexpr const char* kDataFileName = "analytics.jsonl";
    static constexpr std::size_t kFileBytes = 4u << 20;

    // Appends to the file at `path`; when it cannot be opened or written the
    // error is logged once and events are dropped. An empty path records nothing.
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

    engine::AppendFile _out;
};

}  // namespace sdk
