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
    // A configuration is a few dozen values: a longer text, from a server or
    // a file, is refused whole (with the defaults), never held.
    static constexpr size_t kMaxTextBytes = 1u << 20;
    static constexpr int kMaxRedirects = 3;

    // No values: every read gets its default.
    JsonRemoteConfig() = default;
    JsonRemoteConfig(nlohmann::json values, std::string source);
    // Whether a --remote-config source is a web address rather than a file:
    // it starts with a scheme ("http:", "ftp:", ...). Only http and https are
    // fetched; the others are refused. Either way the log shows it masked.
    static bool IsUrl(const std::string& source);

    // `source` is the --remote-config value: an http(s) URL (fetched once,
    // through `web`) or a file path; empty means remote_config.json in the
    // data folder when there is one. Whatever fails is logged and every
    // default is used: the game always starts.
    static std::shared_ptr<JsonRemoteConfig> Load(const std::string& source, engine::WebRequests& web);
    // Parses the text that came from `source` (named in the log). A number
    // that cannot be read (1e999, 1.2.3, NaN) drops only its own key, with an
    // error naming it; any other fault of the text drops every key.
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
