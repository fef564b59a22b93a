// Remote values from any text: every reader gets a value in its range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/PublisherExtension.h"
#include "monetization/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static is set up once, so the first input turns the log's stderr output off and later
    // inputs skip the call.
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Replaces the values of the input before, so the reads below see this text alone.
    brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(text, "fuzz"));
    using game::RemoteSettings;
    const int start = RemoteSettings::StandardStartTileCount.Get();
    if (start < 0 || start > RemoteSettings::kMaxStartTiles) std::abort();
    for (const auto* weight : {&RemoteSettings::FarmCount, &RemoteSettings::ForestCount, &RemoteSettings::CityCount,
                               &RemoteSettings::RoadCount, &RemoteSettings::RiverCount})
        if (weight->Get() < 0 || weight->Get() > RemoteSettings::kMaxWeight) std::abort();
    const float delay = RemoteSettings::DelayFirstLoadingDuration.Get();
    // Written as a negated range so that NaN fails too: both comparisons are false for it, while
    // delay < 0 || delay > 10 would let it through.
    if (!(delay >= 0.0f && delay <= 10.0f)) std::abort();
    // Results are dropped from here on: these reads only have to return.
    RemoteSettings::InterAdTriggerThreshold.Get();
    RemoteSettings::OverrideUpgradePrice.Get();
    RemoteSettings::EnableBannerAds.Get();
    RemoteSettings::SwerveSpeed.Get(1.0f);
    brenvo_core::PublisherExtension::GetRemoteLong("v0_any", 0);
    return 0;
}
