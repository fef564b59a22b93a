/*
 * Answers remote value reads from one cache per type, asking the installed configuration only on a
 * miss. Every typed getter passes Read its cache and a small function that makes the matching SDK
 * call; the ranged getters also pass the answer through InRange before it is stored. The caches
 * are static and shared by all callers, so the first read of a key settles its value for that type
 * until UseRemoteConfig clears them.
 */
#include "monetization/PublisherExtension.h"

#include <sstream>

#include "engine/Log.h"

namespace brenvo_core {

// The caches must be emptied together with the switch: answers kept from before, including
// defaults stored while no SDK was installed, would otherwise hide the new source.
void PublisherExtension::UseRemoteConfig(std::shared_ptr<sdk::IRemoteConfig> remoteConfig) {
    _remoteConfig = std::move(remoteConfig);
    _remoteStringDict.clear();
    _remoteFloatDict.clear();
    _remoteIntDict.clear();
    _remoteBoolDict.clear();
    _remoteLongDict.clear();
}

// An empty key gets the default and is neither asked for nor kept. For other keys the first
// caller's default can stick: if "k" is first read with default 5 and no SDK, a later read with
// default 9 still returns 5.
template <typename T, typename Ask>
T PublisherExtension::Read(Cache<T>& cache, std::string_view key, const T& defaultValue, Ask ask) {
    if (key.empty()) return defaultValue;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Without an SDK the default is the answer, kept like any other.
    T answer = _remoteConfig ? ask(*_remoteConfig, std::string(key)) : defaultValue;
    cache.emplace(std::string(key), answer);
    return answer;
}

std::string PublisherExtension::GetRemoteString(std::string_view key, const std::string& defaultValue) {
    return Read(_remoteStringDict, key, defaultValue,
                [&](sdk::IRemoteConfig& rc, const std::string& k) { return rc.GetString(k, defaultValue); });
}

float PublisherExtension::GetRemoteFloat(std::string_view key, float defaultValue) {
    return Read(_remoteFloatDict, key, defaultValue,
                [&](sdk::IRemoteConfig& rc, const std::string& k) { return rc.GetFloat(k, defaultValue); });
}

int PublisherExtension::GetRemoteInt(std::string_view key, int defaultValue) {
    return Read(_remoteIntDict, key, defaultValue,
                [&](sdk::IRemoteConfig& rc, const std::string& k) { return rc.GetInt(k, defaultValue); });
}

std::int64_t PublisherExtension::GetRemoteLong(std::string_view key, std::int64_t defaultValue) {
    return Read(_remoteLongDict, key, defaultValue,
                [&](sdk::IRemoteConfig& rc, const std::string& k) { return rc.GetLong(k, defaultValue); });
}

namespace {
// Both bounds are allowed values and minValue must not exceed maxValue. With a range of 0 to 10,
// 12 becomes 10 and -3 becomes 0. A float NaN fails every comparison and so ends up as maxValue.
template <typename T> T InRange(const std::string& key, T value, T minValue, T maxValue) {
    if (value >= minValue && value <= maxValue) return value;
    const T held = value < minValue ? minValue : maxValue;
    std::ostringstream message;
    message << "remote value \"" << key << "\" = " << value << " is outside " << minValue << " to " << maxValue
            << "; using " << held;
    engine::Log::Warning(message.str());
    return held;
}
}  // namespace

// Shares its cache with the unranged overload, and the range applies only when the SDK is asked. A
// key already kept comes back as stored, and without an SDK the default is returned without a
// range check.
float PublisherExtension::GetRemoteFloat(std::string_view key, float defaultValue, float minValue, float maxValue) {
    return Read(_remoteFloatDict, key, defaultValue, [&](sdk::IRemoteConfig& rc, const std::string& k) {
        return InRange(k, rc.GetFloat(k, defaultValue), minValue, maxValue);
    });
}

int PublisherExtension::GetRemoteInt(std::string_view key, int defaultValue, int minValue, int maxValue) {
    return Read(_remoteIntDict, key, defaultValue, [&](sdk::IRemoteConfig& rc, const std::string& k) {
        return InRange(k, rc.GetInt(k, defaultValue), minValue, maxValue);
    });
}

// Kept apart from the other types, so reading the same key as int and as bool asks the SDK once
// for each.
bool PublisherExtension::GetRemoteBool(std::string_view key, bool defaultValue) {
    return Read(_remoteBoolDict, key, defaultValue,
                [&](sdk::IRemoteConfig& rc, const std::string& k) { return rc.GetBool(k, defaultValue); });
}

}  // namespace brenvo_core
