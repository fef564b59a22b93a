#pragma once
// Our stand-in for the publisher's remote configuration: a JSON object of
// key to value, read once at start. A key it lacks, or holds as a JSON type
// the reader cannot use, gets the reader's default.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "monetization/RemoteConfig.h"

namespace engine {
class WebRequests;
}

namespace sdk {

class JsonRemoteConfig : public IRemoteConfig {
public:
    static constexpr const char* kDataFileName = "remote_config.json";
    static constexpr float kFetchTimeoutSeconds = 2.0f;

    // No values: every read gets its default.
    JsonRemoteConfig() = default;
    JsonRemoteConfig(nlohmann::json values, std::string source);
    // Whether a --remote-config source is a web address (http or https) rather than a file.
    static bool IsUrl(const std::string& source);

    // `source` is the --remote-config value: an http(s) URL (fetched once,
    // through `web`) or a file path; empty means remote_config.json in the
    // data folder when there is one. Whatever fails is logged and every
    // default is used: the game always starts.
    static std::shared_ptr<JsonRemoteConfig> Load(const std::string& source, engine::WebRequests& web);
    // Parses the text that came from `source` (named in the log).
    static std::shared_ptr<JsonRemoteConfig> Parse(const std::string& text, const std::string& source);

    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) override;
    bool GetBool(const std::string& key, bool defaultValue) override;

    size_t Size() const { return _values.size(); }

private:
    // The stored value when it fits; nothing (and an error logged when the
    // key is present) otherwise.
    const nlohmann::json* Find(const std::string& key, bool (*fits)(const nlohmann::json&),
                               const char* typeName) const;

    nlohmann::json _values = nlohmann::json::object();
    std::string _source;
};

}  // namespace sdk
