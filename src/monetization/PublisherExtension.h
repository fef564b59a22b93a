#pragma once
// Reads of remote values with a built-in default. The first answer for a key
// is kept for the rest of the run, so a value never changes mid-game and the
// SDK is asked once per key and type.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "monetization/RemoteConfig.h"

namespace brenvo_core {

class PublisherExtension {
public:
    // Installs the SDK that answers first reads and forgets every kept
    // answer: the app does it once at start, tests once per case.
    static void UseRemoteConfig(std::shared_ptr<sdk::IRemoteConfig> remoteConfig);

    static std::string GetRemoteString(std::string_view key, const std::string& defaultValue);
    static float GetRemoteFloat(std::string_view key, float defaultValue);
    static int GetRemoteInt(std::string_view key, int defaultValue);
    static std::int64_t GetRemoteLong(std::string_view key, std::int64_t defaultValue);
    static bool GetRemoteBool(std::string_view key, bool defaultValue);
    // The same reads held to [minValue, maxValue]: an answer outside is
    // replaced by the nearest bound, with one warning, before it is kept.
    static float GetRemoteFloat(std::string_view key, float defaultValue, float minValue, float maxValue);
    static int GetRemoteInt(std::string_view key, int defaultValue, int minValue, int maxValue);

private:
    // Keyed with std::less<> so a cached read needs no string copy of the key.
    template <typename T> using Cache = std::map<std::string, T, std::less<>>;

    template <typename T, typename Ask>
    static T Read(Cache<T>& cache, std::string_view key, const T& defaultValue, Ask ask);

    static inline std::shared_ptr<sdk::IRemoteConfig> _remoteConfig;
    static inline Cache<std::string> _remoteStringDict;
    static inline Cache<float> _remoteFloatDict;
    static inline Cache<int> _remoteIntDict;
    static inline Cache<bool> _remoteBoolDict;
    static inline Cache<std::int64_t> _remoteLongDict;
};

namespace remote {

// Picks the typed read from the type of `value`; types without a reader
// (bool included) give T's zero value and ask nothing.
struct Remote {
    template <typename T> T GetRemoteValue(const T& value, std::string_view keyName, const T& defaultValue) const {
        (void)value;
        if constexpr (std::is_same_v<T, std::string>)
            return PublisherExtension::GetRemoteString(keyName, defaultValue);
        else if constexpr (std::is_same_v<T, float>)
            return PublisherExtension::GetRemoteFloat(keyName, defaultValue);
        else if constexpr (std::is_same_v<T, int>)
            return PublisherExtension::GetRemoteInt(keyName, defaultValue);
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return PublisherExtension::GetRemoteLong(keyName, defaultValue);
        else
            return T{};
    }
};

}  // namespace remote
}  // namespace brenvo_core
