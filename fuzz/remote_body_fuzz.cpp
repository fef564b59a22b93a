// A remote-configuration answer from any bytes, handed over in pieces of any
// size: the body is kept whole up to its limit and refused past it, and what
// is kept reads into values that are each in their range.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/BoundedBody.h"
#include "engine/Log.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/PublisherExtension.h"
#include "monetization/RemoteSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    if (size < 2) return 0;
    // The first two bytes choose the limit and the size of the pieces.
    const size_t limit = static_cast<size_t>(data[0]) * 64;
    const size_t piece = static_cast<size_t>(data[1]) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    engine::BoundedBody body(limit);
    bool taken = true;
    for (size_t at = 0; at < bytes.size(); at += piece) taken = body.Append(bytes.substr(at, piece)) && taken;
    if (body.Refused() != (bytes.size() > limit) || body.Refused() == taken) std::abort();
    if (body.Refused()) {
        if (!body.Text().empty()) std::abort();
        return 0;
    }
    if (body.Text() != bytes) std::abort();

    brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(body.Text(), "fuzz"));
    using game::RemoteSettings;
    auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    if (!within(RemoteSettings::InterAdTriggerThreshold.Get(), RemoteSettings::kMinAdSeconds, RemoteSettings::kMaxAdSeconds) ||
        !within(RemoteSettings::InterAdTriggerInstantPlayThreshold.Get(), RemoteSettings::kMinAdSeconds,
                RemoteSettings::kMaxAdSeconds) ||
        !within(RemoteSettings::DelayAdsInitDuration.Get(), 0, 30) ||
        !within(RemoteSettings::SwerveSpeed.Get(30.0f), 0, 1000) ||
        !within(RemoteSettings::MinDistanceToMove.Get(0.006f), 0, 1) ||
        !within(RemoteSettings::MinSwerveDistance.Get(10.0f), 0, 1000) ||
        RemoteSettings::StoreReviewShowLevelNumber.Get() < 0 ||
        RemoteSettings::TutorialStartTileCount.Get() > RemoteSettings::kMaxStartTiles)
        std::abort();
    return 0;
}
