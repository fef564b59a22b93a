#pragma once
// The one sender of analytics: named events with their parameter bag, the
// level notifications, and the attribution events of milestone levels.
//   PublisherEvents::BrenvoEvent(EventKeys::TutorialStarted);
//   PublisherEvents::BrenvoEvent(EventKeys::OnReplayButtonPressed,
//                                BrenvoParams::New().Set("remaining_tile", n).Set("status", "midGame"));
#include <map>
#include <memory>
#include <string>

#include "monetization/Analytics.h"
#include "monetization/BrenvoParams.h"
#include "monetization/ReviewHost.h"

namespace brenvo_core {

class PublisherEvents {
public:
    // The preference that holds the analytics level sent with every named event.
    static constexpr const char* CurrentLevelKey = "CURRENT_LEVEL";
    static constexpr const char* DebugPrefix = "DEBUG_";

    // Installs the SDK that receives everything (nothing is sent without one).
    static void UseBackend(std::shared_ptr<sdk::IAnalytics> backend);
    static sdk::IAnalytics* Backend() { return _backend.get(); }

    // Level number to attribution token.
    static const std::map<int, std::string>& AttributionDict();

    // The level is "CURRENT_LEVEL" minus decreaseLevel while a game manager
    // is registered, else -1. A null param sends no parameter object.
    static void BrenvoEvent(const std::string& key, const BrenvoParams* param = nullptr, int decreaseLevel = 0);
    static void BrenvoEvent(const std::string& key, const BrenvoParams& param, int decreaseLevel = 0) {
        BrenvoEvent(key, &param, decreaseLevel);
    }
    // Sent as "DEBUG_" + key, only while "mt_enable_ads_debug" is on.
    static void BrenvoEventDebug(const std::string& key, const BrenvoParams* param = nullptr, int decreaseLevel = 0);
    static void BrenvoEventDebug(const std::string& key, const BrenvoParams& param, int decreaseLevel = 0) {
        BrenvoEventDebug(key, &param, decreaseLevel);
    }

    static void LevelStarted(int levelIndex);
    static void LevelCompleted(int levelIndex);
    static void LevelFailed(int levelIndex);
    static void CheckAttributionLevel(int levelIndex);

    // The analytics level at whose completion the store review is offered.
    static int ReviewShowLevelNumber();
    // At that level, or past it while this save has not shown the review yet.
    static void CheckRateUs(int levelIndex);
    // Once per save record: sends "rate_us", starts the store's review flow
    // on a new object, marks the save and writes it at once.
    static void RateUs(ReviewHost* host);
    static void RateUs();
    // How to find the game's review host (nullptr while there is no game);
    // the game manager installs it.
    static void SetReviewHostLookup(ReviewHost* (*lookup)()) { _reviewHostLookup = lookup; }

private:
    static ReviewHost* FindReviewHost() { return _reviewHostLookup ? _reviewHostLookup() : nullptr; }

    static inline std::shared_ptr<sdk::IAnalytics> _backend;
    static inline ReviewHost* (*_reviewHostLookup)() = nullptr;
};

}  // namespace brenvo_core
