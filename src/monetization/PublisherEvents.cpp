/*
 * Forwards game progress to the installed analytics backend and decides when to offer the store
 * review. The level calls keep CURRENT_LEVEL in the preferences, and BrenvoEvent reads it back as
 * the level of named events. A start also checks for an attribution milestone, a completion for
 * the review. The preference and the review work without a backend; only the sending is skipped.
 */
#include "monetization/PublisherEvents.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/AndroidReviewer.h"
#include "monetization/RemoteSettings.h"

namespace brenvo_core {
namespace {

engine::Preferences& Prefs() { return engine::Engine::Current().Preferences(); }

}  // namespace

void PublisherEvents::UseBackend(std::shared_ptr<sdk::IAnalytics> backend) { _backend = std::move(backend); }

const std::map<int, std::string>& PublisherEvents::AttributionDict() {
    static const std::map<int, std::string> dict{
        {10, game::AttributionKeys::AttributionLevel10}, {20, game::AttributionKeys::AttributionLevel20},
        {30, game::AttributionKeys::AttributionLevel30}, {40, game::AttributionKeys::AttributionLevel40},
        {50, game::AttributionKeys::AttributionLevel50},
    };
    return dict;
}

void PublisherEvents::BrenvoEvent(const std::string& key, const BrenvoParams* param, int decreaseLevel) {
    int level = -1;
    // With CURRENT_LEVEL at 7 and decreaseLevel 1 the event carries 6; with a host but no stored
    // level it counts from 0.
    if (FindReviewHost()) level = Prefs().GetInt(CurrentLevelKey, 0) - decreaseLevel;
    if (!_backend) return;
    if (param) {
        const sdk::AnalyticsParams params = param->ConvertToParams();
        _backend->LogEvent(key, level, &params);
    } else {
        _backend->LogEvent(key, level, nullptr);
    }
}

void PublisherEvents::BrenvoEventDebug(const std::string& key, const BrenvoParams* param, int decreaseLevel) {
    if (!game::RemoteSettings::EnableAdsDebug.Get()) return;
    BrenvoEvent(DebugPrefix + key, param, decreaseLevel);
}

void PublisherEvents::LevelStarted(int levelIndex) {
    // A new install starts counting at 1, whatever level the first start names.
    Prefs().SetInt(CurrentLevelKey, Prefs().HasKey(CurrentLevelKey) ? levelIndex : 1);
    // The backend and the attribution check get the real index: a first start at level 5 stores 1
    // but reports 5.
    if (_backend) _backend->LevelStarted(levelIndex, nullptr);
    CheckAttributionLevel(levelIndex);
}

void PublisherEvents::LevelCompleted(int levelIndex) {
    // Stored before CheckRateUs, so that a "rate_us" event sent from there carries the level just
    // completed.
    Prefs().SetInt(CurrentLevelKey, levelIndex);
    const sdk::AnalyticsParams empty;
    if (_backend) _backend->LevelCompleted(levelIndex, &empty);
    CheckRateUs(levelIndex);
}

void PublisherEvents::LevelFailed(int levelIndex) {
    Prefs().SetInt(CurrentLevelKey, levelIndex);
    if (_backend) _backend->LevelFailed(levelIndex, nullptr);
}

// Only exact matches send: 10 does, 11 does not. Nothing records what was sent, so starting level
// 10 again sends its token again.
void PublisherEvents::CheckAttributionLevel(int levelIndex) {
    auto it = AttributionDict().find(levelIndex);
    if (it != AttributionDict().end() && _backend) _backend->TrackAttribution(it->second);
}

int PublisherEvents::ReviewShowLevelNumber() { return game::RemoteSettings::StoreReviewShowLevelNumber.Get(); }

// With n at its default of 4, level 3 does nothing, level 4 offers the review, and level 7 offers
// it if the save has not shown it yet.
void PublisherEvents::CheckRateUs(int levelIndex) {
    const int n = ReviewShowLevelNumber();
    if (levelIndex == n) return RateUs();
    if (levelIndex > n) {
        ReviewHost* host = FindReviewHost();
        if (host && !host->RatingPopupShown()) RateUs(host);
    }
}

void PublisherEvents::RateUs() { RateUs(FindReviewHost()); }

void PublisherEvents::RateUs(ReviewHost* host) {
    // Without a game manager there is no save record to read the flag from.
    if (!host || host->RatingPopupShown()) return;
    BrenvoEvent(game::MonetizationEventKeys::RateUs);
    engine::GameObject& object = host->ReviewScene().CreateObject("AndroidReviewer");
    object.AddComponent<game::AndroidReviewer>().PlayReview();
    // Marked once the flow is started, whatever the player does with it. If saving fails, the
    // error is logged and the mark stays on the host.
    host->MarkRatingPopupShown();
    if (!host->SaveGame()) engine::Log::Error("the review flag could not be saved");
}

}  // namespace brenvo_core
