#pragma once
// Sound through the browser's Web Audio. Browsers let a page make sound only
// after the player touched it: the audio context is made (or resumed) on the
// first touch, click or key. One-shots asked for before it are dropped (they
// would come late); looping voices (the music) wait and start with it. A clip is copied into an audio
// buffer the first time it plays and kept; pitch is the playback rate.
#include <map>
#include <memory>

#include "engine/Audio.h"

namespace platform {

class WebAudioBackend : public engine::IAudioBackend {
public:
    WebAudioBackend();  // starts listening for the first touch
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    engine::VoiceId Play(const engine::AudioClipPtr& clip, const engine::VoiceSettings& settings) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    // Starts the waiting loops once the player has touched the page.
    void Advance(float seconds) override;

    // The tab hidden: the context is suspended; shown: resumed.
    void SetAudible(bool audible);

private:
    int BufferFor(const engine::AudioClipPtr& clip);
    void Start(engine::VoiceId voice, const engine::AudioClipPtr& clip, const engine::VoiceSettings& settings);

    struct Waiting {
        engine::AudioClipPtr clip;
        engine::VoiceSettings settings;
    };
    std::map<engine::VoiceId, Waiting> _waiting;  // loops asked for before the first touch

    struct Cached {
        std::weak_ptr<const engine::AudioClip> clip;  // a freed clip's address may come back for another
        int buffer;
    };
    std::map<const engine::AudioClip*, Cached> _buffers;
    int _nextBuffer = 1;
    engine::VoiceId _nextVoice = 1;
};

}  // namespace platform
