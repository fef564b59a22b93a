/*
 * Turns the typed remote settings and the bot's options into one indented JSON text. Overloads of
 * one helper pick the type label and the range rule from each setting's C++ type, so the list of
 * keys needs no type written beside it. Nothing is kept between calls.
 */
#include "app/Catalogue.h"

#include <nlohmann/json.hpp>

#include "app/BotPlayerModel.h"
#include "monetization/RemoteSettings.h"

namespace app {
namespace {

using game::RemoteSettings;
using nlohmann::json;

// A bound at the int limit means none and is left out: a range of 0 to INT_MAX yields "min": 0 and
// no "max".
json Entry(const game::RemoteSetting<int>& s) {
    json e{{"key", s.key}, {"type", "int"}, {"default", s.defaultValue}};
    if (s.minValue != INT_MIN) e["min"] = s.minValue;
    if (s.maxValue != INT_MAX) e["max"] = s.maxValue;
    return e;
}

// The open lower end is -FLT_MAX, since FLT_MIN is the smallest positive normal float.
json Entry(const game::RemoteSetting<float>& s) {
    json e{{"key", s.key}, {"type", "float"}, {"default", s.defaultValue}};
    if (s.minValue != -FLT_MAX) e["min"] = s.minValue;
    if (s.maxValue != FLT_MAX) e["max"] = s.maxValue;
    return e;
}

json Entry(const game::RemoteSetting<bool>& s) { return {{"key", s.key}, {"type", "bool"}, {"default", s.defaultValue}}; }

json Entry(const game::RemoteSetting<std::string>& s) {
    return {{"key", s.key}, {"type", "string"}, {"default", s.defaultValue}};
}

// Its default is a setting of the scene's component that reads it.
json Entry(const game::RemoteSceneFloat& s) {
    // The null keeps "default" present while marking that no value is known here; both bounds are
    // written unconditionally.
    return {{"key", s.key}, {"type", "float"}, {"default", nullptr}, {"min", s.minValue}, {"max", s.maxValue}};
}

}  // namespace

std::string CatalogueJson() {
    // A setting missing from this hand-kept list is missing from the catalogue.
    const json keys = json::array({
        Entry(RemoteSettings::StandardStartTileCount), Entry(RemoteSettings::TutorialStartTileCount),
        Entry(RemoteSettings::ShowTutorialVariant), Entry(RemoteSettings::EnableTutorialAdTimer),
        Entry(RemoteSettings::FarmCount), Entry(RemoteSettings::ForestCount), Entry(RemoteSettings::CityCount),
        Entry(RemoteSettings::RoadCount), Entry(RemoteSettings::RiverCount),
        Entry(RemoteSettings::OverrideUpgradePrice), Entry(RemoteSettings::EnableComManager),
        Entry(RemoteSettings::SwerveSpeed), Entry(RemoteSettings::MinDistanceToMove),
        Entry(RemoteSettings::MinSwerveDistance),
        Entry(RemoteSettings::InterAdTriggerThreshold), Entry(RemoteSettings::InterAdTriggerInstantPlayThreshold),
        Entry(RemoteSettings::EnableAdTriggerPoints), Entry(RemoteSettings::EnableAdTriggerInstantPlay),
        Entry(RemoteSettings::EnableInterAdsOnTriggerPoint), Entry(RemoteSettings::EnableBannerAds),
        Entry(RemoteSettings::EnableBannerCanvas), Entry(RemoteSettings::DelayAdsInitDuration),
        Entry(RemoteSettings::DelayFirstLoadingDuration), Entry(RemoteSettings::EnableAdsDebug),
        Entry(RemoteSettings::StoreReviewShowLevelNumber), Entry(RemoteSettings::EnableUndoPlacement),
    });
    // Model names come from the bot's own list, but paces are literals to keep in step with
    // ParseBotPace.
    json out{{"remote_keys", keys}, {"bot_models", BotModelNames()}, {"bot_paces", json::array({"player", "fast", "slow"})}};
    return out.dump(2);
}

}  // namespace app
