/*
 * Records analytics calls in a local file, one JSON object per line. Each recording method starts
 * from Line, which supplies the game time and the record type, adds its own fields and passes the
 * result to Write. The constructor opens the file; if that fails or no path was given, Write drops
 * the records and callers need not check.
 */
#include "monetization/JsonlAnalytics.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace sdk {

// An empty path turns recording off without a message, as `_out` stays closed.
JsonlAnalytics::JsonlAnalytics(const std::string& path) {
    if (path.empty()) return;
    // Set before Open so that the handler is in place from the first use of the file.
    _out.OnProblem([](const std::string& message) { engine::Log::Error("analytics: " + message); });
    std::string error;
    if (!_out.Open(path, kFileBytes, &error))
        engine::Log::Error("cannot open " + path + " for analytics (" + error + "); events are not recorded");
}

nlohmann::ordered_json JsonlAnalytics::Line(const char* type) {
    nlohmann::ordered_json line;
    // Without a current engine the time is written as 0.0, so a record can still be made.
    line["time"] = engine::Engine::HasCurrent() ? engine::Engine::Current().Time().GameTime() : 0.0;
    line["type"] = type;
    return line;
}

// Entries keep their order, and a repeated name overwrites the earlier value in its original
// place.
nlohmann::ordered_json JsonlAnalytics::ToJson(const AnalyticsParams& params) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& entry : params.Entries()) {
        const auto& name = entry.first;  // a plain name: clang 14 cannot capture a structured binding
        // The visitor stores each value as its own type, so an int stays a JSON integer and a
        // string stays quoted.
        std::visit([&out, &name](const auto& v) { out[name] = v; }, entry.second);
    }
    return out;
}

void JsonlAnalytics::LogEvent(const std::string& name, int level, const AnalyticsParams* params) {
    nlohmann::ordered_json line = Line("event");
    line["name"] = name;
    line["level"] = level;
    // A null pointer leaves "params" out, while an empty set of parameters writes an empty object.
    if (params) line["params"] = ToJson(*params);
    Write(line);
}

void JsonlAnalytics::LevelLine(const char* type, int level, const AnalyticsParams* params) {
    nlohmann::ordered_json line = Line(type);
    line["level"] = level;
    if (params) line["params"] = ToJson(*params);
    Write(line);
}

void JsonlAnalytics::LevelStarted(int level, const AnalyticsParams* params) { LevelLine("level_started", level, params); }
void JsonlAnalytics::LevelCompleted(int level, const AnalyticsParams* params) {
    LevelLine("level_completed", level, params);
}
void JsonlAnalytics::LevelFailed(int level, const AnalyticsParams* params) { LevelLine("level_failed", level, params); }

void JsonlAnalytics::TrackAttribution(const std::string& token) {
    nlohmann::ordered_json line = Line("attribution");
    line["token"] = token;
    Write(line);
}

void JsonlAnalytics::CheckDependencies(std::function<void(int status)> done) {
    // The callback runs before this method returns, so whatever it uses must be ready when the
    // check is requested.
    if (done) done(0);  // a local file needs nothing
}

void JsonlAnalytics::LogAdRevenue(const std::string& name, const AnalyticsParams& params) {
    nlohmann::ordered_json line = Line("ad_revenue");
    line["name"] = name;
    line["params"] = ToJson(params);
    Write(line);
}

// Indent -1 keeps the object on one line, and line breaks inside strings are escaped, so the added
// '\n' is the only one in a record.
void JsonlAnalytics::Write(const nlohmann::ordered_json& line) {
    if (!_out.IsOpen()) return;
    // Texts come from game data and ad networks: bytes that are not UTF-8
    // are replaced rather than letting the writer throw.
    _out.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n');
}

}  // namespace sdk
