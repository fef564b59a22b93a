#pragma once
// The analytics side of the vendor SDKs, as the game sees it: the publisher's
// named events and level notifications, the attribution service's events and
// the analytics service that receives advertisement revenue. One interface,
// since our stand-in writes them all to one place.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

// The SDK's parameter object: named values, kept in the order first set.
class AnalyticsParams {
public:
    using Value = std::variant<int, double, std::string>;

    void Set(const std::string& name, Value value) {
        for (auto& entry : _entries)
            if (entry.first == name) {
                entry.second = std::move(value);
                return;
            }
        _entries.emplace_back(name, std::move(value));
    }
    const std::vector<std::pair<std::string, Value>>& Entries() const { return _entries; }

private:
    std::vector<std::pair<std::string, Value>> _entries;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Publisher SDK. A null params sends the event without a parameter object.
    virtual void LogEvent(const std::string& name, int level, const AnalyticsParams* params) = 0;
    virtual void LevelStarted(int level, const AnalyticsParams* params) = 0;
    virtual void LevelCompleted(int level, const AnalyticsParams* params) = 0;
    virtual void LevelFailed(int level, const AnalyticsParams* params) = 0;

    // Attribution SDK: tracks the event of a token.
    virtual void TrackAttribution(const std::string& token) = 0;

    // Analytics service: reports its availability (0 means available) to
    // `done`, then takes revenue events.
    virtual void CheckDependencies(std::function<void(int status)> done) = 0;
    virtual void LogAdRevenue(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace sdk
