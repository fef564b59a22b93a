#pragma once
// Sound through SDL2_mixer: one mixer channel per voice; a stopped voice
// fades out over a few milliseconds rather than being cut. A clip is turned
// into a mixer chunk the first time it plays at a pitch (pitches are rounded
// to steps of 0.5 %, so a clip has a few dozen variants at most) and kept.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace platform {

class SdlMixerAudioBackend : public engine::IAudioBackend {
public:
    static constexpr int kChannels = 24;
    static constexpr int kRate = 44100;
    static constexpr int kMaxSameClip = 3;  // voices of one clip at once
    static constexpr int kStopFadeMs = 15;  // a stopped voice fades out over this

    // Opens the default output device; nothing (and why in *error) when there is none.
    static std::shared_ptr<SdlMixerAudioBackend> Open(std::string* error);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    engine::VoiceId Play(const engine::AudioClipPtr& clip, const engine::VoiceSettings& settings) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;

    // Waits, at most `maxSeconds`, for the sounds that end by themselves to end,
    // so quitting does not cut off the last one.
    void Drain(float maxSeconds);
    // The driver SDL picked ("pulseaudio", "alsa", "disk", ...).
    std::string DriverName() const;

    // A clip resampled for a pitch (linear interpolation), as 16-bit samples.
    static std::vector<std::int16_t> Resample(const engine::AudioClip& clip, float pitch);

private:
    SdlMixerAudioBackend() = default;
    Mix_Chunk* ChunkFor(const engine::AudioClipPtr& clip, float pitch);
    int ChannelOf(engine::VoiceId voice) const;

    struct Cached {
        std::weak_ptr<const engine::AudioClip> clip;  // a freed clip's address may come back for another
        Mix_Chunk* chunk;
    };
    std::map<std::pair<const engine::AudioClip*, int>, Cached> _chunks;
    std::vector<engine::VoiceId> _channelVoice = std::vector<engine::VoiceId>(kChannels, 0);
    std::vector<bool> _channelLoops = std::vector<bool>(kChannels, false);
    std::vector<const engine::AudioClip*> _channelClip = std::vector<const engine::AudioClip*>(kChannels, nullptr);
    engine::VoiceId _serial = 0;
};

}  // namespace platform
