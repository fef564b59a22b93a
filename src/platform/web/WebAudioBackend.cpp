/*
 * Plays each voice through its own Web Audio source and gain node, held in JavaScript tables on
 * Module.hexvaleAudio under the ids handed out here. Play starts a voice at once if the context is
 * running; otherwise it parks a loop in _waiting, and Advance starts it later under the same id. A
 * voice can therefore be in either place, and SetVolume, Stop and IsPlaying deal with both. The
 * constructor creates the shared JavaScript object that uploading and playing rely on, and the
 * destructor closes its context.
 */
#include "platform/web/WebAudioBackend.h"

#include <emscripten.h>

namespace platform {
namespace {

EM_JS(void, AudioListen, (), {
    var audio = Module.hexvaleAudio = { context: null, buffers: {}, voices: {}, started: 0 };
    var start = function() {
        try {
            if (!audio.context) {
                var Context = window.AudioContext || window.webkitAudioContext;
                if (!Context) return;
                audio.context = new Context();
            }
            // The listeners stay attached, so a later touch can resume a context the browser
            // suspended again. While the tab is hidden a touch must not undo SetAudible(false).
            if (audio.context.state === 'suspended' && !audio.hidden) audio.context.resume();
        } catch (e) {
            console.warn('hexvale: no Web Audio: ' + e);
        }
    };
    ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(name) {
        window.addEventListener(name, start, { capture: true, passive: true });
    });
});

EM_JS(void, AudioForget, (), {
    var audio = Module.hexvaleAudio;
    if (!audio) return;
    Object.keys(audio.voices).forEach(function(id) { try { audio.voices[id].source.stop(); } catch (e) {} });
    if (audio.context) audio.context.close();
    Module.hexvaleAudio = null;
});

EM_JS(int, AudioReady, (), {
    var audio = Module.hexvaleAudio;
    return audio && audio.context && audio.context.state === 'running' ? 1 : 0;
});

// The samples pointer is a byte address and HEAPF32 is indexed in floats, hence the shift: address
// 4096 is index 1024. set() copies the samples, so the buffer doesn't depend on the clip's memory
// afterwards. The length is at least 1 because createBuffer rejects zero.
EM_JS(void, AudioUpload, (int buffer, const float* samples, int count, int rate), {
    var audio = Module.hexvaleAudio;
    var data = audio.context.createBuffer(1, Math.max(1, count), rate);
    data.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    audio.buffers[buffer] = data;
});

EM_JS(void, AudioDrop, (int buffer), {
    if (Module.hexvaleAudio) delete Module.hexvaleAudio.buffers[buffer];
});

// Needs a live context and an uploaded buffer, which Start and its callers see to. A source node
// can be started only once, so each voice gets a new one. onended removes a one-shot that has run
// out, which is how IsPlaying learns of it; a loop stays until it is stopped.
EM_JS(void, AudioPlay, (double voice, int buffer, float pitch, float volume, int loop), {
    var audio = Module.hexvaleAudio;
    var source = audio.context.createBufferSource();
    source.buffer = audio.buffers[buffer];
    source.playbackRate.value = pitch;
    source.loop = !!loop;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.context.destination);
    audio.voices[voice] = { source: source, gain: gain };
    source.onended = function() { delete audio.voices[voice]; };
    source.start();
    audio.started++;
});

EM_JS(void, AudioVolume, (double voice, float volume), {
    var v = Module.hexvaleAudio && Module.hexvaleAudio.voices[voice];
    if (v) v.gain.gain.value = volume;
});

EM_JS(void, AudioStop, (double voice), {
    var audio = Module.hexvaleAudio;
    var v = audio && audio.voices[voice];
    if (!v) return;
    delete audio.voices[voice];
    try { v.source.stop(); } catch (e) {}
});

EM_JS(int, AudioPlaying, (double voice), {
    return Module.hexvaleAudio && Module.hexvaleAudio.voices[voice] ? 1 : 0;
});

EM_JS(void, AudioAudible, (int audible), {
    var audio = Module.hexvaleAudio;
    if (!audio) return;
    audio.hidden = !audible;
    if (!audio.context) return;
    if (audible) audio.context.resume(); else audio.context.suspend();
});

// Voice ids cross into JavaScript as doubles: exact up to 2^53.
double Js(engine::VoiceId voice) { return static_cast<double>(voice); }

}  // namespace

WebAudioBackend::WebAudioBackend() { AudioListen(); }
WebAudioBackend::~WebAudioBackend() { AudioForget(); }

// The address alone doesn't identify a clip. If the old clip was freed and a new one got its
// address, lock() gives null, the comparison fails, and the stale buffer is dropped and replaced
// under a new number.
int WebAudioBackend::BufferFor(const engine::AudioClipPtr& clip) {
    auto it = _buffers.find(clip.get());
    if (it != _buffers.end() && it->second.clip.lock() == clip) return it->second.buffer;
    if (it != _buffers.end()) AudioDrop(it->second.buffer);
    const int buffer = _nextBuffer++;
    AudioUpload(buffer, clip->samples.data(), static_cast<int>(clip->samples.size()), clip->sampleRate);
    _buffers[clip.get()] = Cached{clip, buffer};
    return buffer;
}

void WebAudioBackend::Start(engine::VoiceId voice, const engine::AudioClipPtr& clip,
                            const engine::VoiceSettings& settings) {
    // Zero, negative and NaN pitches all fail the comparison and become 0.01, so the playback rate
    // stays positive.
    const float pitch = settings.pitch > 0.01f ? settings.pitch : 0.01f;
    AudioPlay(Js(voice), BufferFor(clip), pitch, settings.volume, settings.loop ? 1 : 0);
}

engine::VoiceId WebAudioBackend::Play(const engine::AudioClipPtr& clip, const engine::VoiceSettings& settings) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    // The context is also not ready while suspended for a hidden tab, so a loop asked for then
    // waits too, and a one-shot gets 0, meaning no voice.
    if (!AudioReady()) {
        if (!settings.loop) return 0;
        const engine::VoiceId voice = _nextVoice++;
        _waiting[voice] = Waiting{clip, settings};
        return voice;
    }
    const engine::VoiceId voice = _nextVoice++;
    Start(voice, clip, settings);
    return voice;
}

void WebAudioBackend::Advance(float) {
    if (_waiting.empty() || !AudioReady()) return;
    for (const auto& [voice, waiting] : _waiting) Start(voice, waiting.clip, waiting.settings);
    _waiting.clear();
}

void WebAudioBackend::SetVolume(engine::VoiceId voice, float volume) {
    // A waiting loop has no gain node yet, so the new volume is stored for Start to use;
    // AudioVolume ignores an id it doesn't know.
    if (auto it = _waiting.find(voice); it != _waiting.end()) it->second.settings.volume = volume;
    AudioVolume(Js(voice), volume);
}

void WebAudioBackend::Stop(engine::VoiceId voice) {
    _waiting.erase(voice);
    AudioStop(Js(voice));
}

bool WebAudioBackend::IsPlaying(engine::VoiceId voice) const {
    // A waiting loop counts as playing, so a caller polling it has no cause to ask for it again.
    return voice && (_waiting.count(voice) || AudioPlaying(Js(voice)));
}

void WebAudioBackend::SetAudible(bool audible) { AudioAudible(audible ? 1 : 0); }

}  // namespace platform
