#pragma once
// Sound output. Clips are mono samples in memory; an AudioSource component
// plays them, once and overlapping (PlayOneShot) or as its own clip from the
// start (Play, optionally looping), with a pitch, a mute and a stop. The
// sounds themselves go to a backend: SDL2_mixer in the app (src/platform),
// the in-process SilentAudioBackend everywhere else, which plays nothing but
// keeps time and remembers what it was asked, so tests can see it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, -1..1

    float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

using VoiceId = std::uint64_t;  // 0: nothing plays

struct VoiceSettings {
    float pitch = 1;   // playback speed: 1.05 is 5 % faster and higher
    float volume = 1;  // 0 mutes
    bool loop = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts the clip; 0 when it cannot play (no free voice, no device).
    virtual VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Still sounding: looping, or not yet at the clip's end.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // The frame loop's time, for backends without a clock of their own.
    virtual void Advance(float /*seconds*/) {}
};

// Plays nothing. A voice lasts its clip's length divided by its pitch, in the
// time the frame loop hands it; looping voices last until stopped.
class SilentAudioBackend : public IAudioBackend {
public:
    struct Played {
        std::string clip;
        VoiceSettings settings;
    };

    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(float seconds) override;

    // Every play request, oldest first.
    const std::vector<Played>& History() const { return _history; }
    // Voices sounding now and not muted.
    int AudibleVoices() const;
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id;
        float remaining;  // seconds
        float volume;
        bool loop;
    };
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> _voices;
    std::vector<Played> _history;
    VoiceId _next = 1;
};

// The engine's sound output: which backend plays.
class Audio {
public:
    Audio();
    void SetBackend(std::shared_ptr<IAudioBackend> backend);
    IAudioBackend& Backend() { return *_backend; }
    // The silent backend when it is the one in use, else nothing.
    SilentAudioBackend* Silent() { return dynamic_cast<SilentAudioBackend*>(_backend.get()); }
    void Advance(float seconds) { _backend->Advance(seconds); }

private:
    std::shared_ptr<IAudioBackend> _backend;
};

// One output: its own clip played from the start (optionally looping), and
// any number of overlapping one-shots. Pitch applies to what starts after it
// is set; mute and stop apply to everything the source plays.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float pitch = 1;
    float volume = 1;
    bool loop = false;

    void Play();
    void PlayOneShot(const AudioClipPtr& oneShot);
    void Stop();
    // Its own clip sounds (one-shots do not count).
    bool IsPlaying() const;
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    void OnDestroy() override { Stop(); }

private:
    float AudibleVolume() const { return _mute ? 0.0f : volume; }
    void Forget();  // drops one-shots that have ended

    bool _mute = false;
    VoiceId _main = 0;
    std::vector<VoiceId> _oneShots;
};

}  // namespace engine
