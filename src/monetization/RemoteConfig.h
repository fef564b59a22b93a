#pragma once
// The remote-configuration side of the publisher's SDK, as the game sees it:
// typed reads by key that fall back to the caller's default.
#include <cstdint>
#include <string>

namespace sdk {

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
};

}  // namespace sdk
