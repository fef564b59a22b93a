/*
 * Plays clips through an exchangeable backend. An AudioSource keeps the voice ids it was given,
 * one for its own clip and a list for one-shots, and uses them later to stop or mute. The silent
 * backend only counts down the time each voice has left, so its voices end through Advance. Id 0
 * means no voice throughout.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

// ---- SilentAudioBackend ------------------------------------------------------

VoiceId SilentAudioBackend::Play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    _history.push_back(Played{clip->name, settings});
    // The floor avoids dividing by zero or a negative pitch: a 2 s clip at pitch 0 lasts 200 s.
    // The history keeps the pitch as requested.
    const float pitch = settings.pitch > 0.01f ? settings.pitch : 0.01f;
    const VoiceId id = _next++;
    _voices.push_back(Voice{id, clip->Length() / pitch, settings.volume, settings.loop});
    return id;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : _voices)
        if (v.id == voice) v.volume = volume;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; }),
                  _voices.end());
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void SilentAudioBackend::Advance(float seconds) {
    for (Voice& v : _voices)
        if (!v.loop) v.remaining -= seconds;
    // Ended voices are erased, so being in the list is what IsPlaying tests.
    _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.loop && v.remaining <= 0; }),
                  _voices.end());
}

int SilentAudioBackend::AudibleVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.volume > 0; }));
}

float SilentAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    for (const Voice& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

// ---- Audio -------------------------------------------------------------------

Audio::Audio() : _backend(std::make_shared<SilentAudioBackend>()) {}

void Audio::SetBackend(std::shared_ptr<IAudioBackend> backend) {
    // Null brings back a silent backend, so Backend can dereference the pointer unchecked.
    _backend = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

// ---- AudioSource -------------------------------------------------------------

namespace {
IAudioBackend& Output() { return Engine::Current().Audio().Backend(); }
}  // namespace

void AudioSource::Play() {
    // Restarts the source's own clip instead of layering it; running one-shots are left alone.
    if (_main) Output().Stop(_main);
    _main = clip ? Output().Play(clip, VoiceSettings{pitch, AudibleVolume(), loop}) : 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot) {
    if (!oneShot) return;
    // Drops ended one-shots first, so the list does not grow with every sound played.
    Forget();
    if (const VoiceId id = Output().Play(oneShot, VoiceSettings{pitch, AudibleVolume(), false})) _oneShots.push_back(id);
}

void AudioSource::Stop() {
    // OnDestroy also comes through here, possibly when no engine is current, and Output needs one.
    if (!Engine::HasCurrent()) return;
    if (_main) Output().Stop(_main);
    for (VoiceId id : _oneShots) Output().Stop(id);
    _main = 0;
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const { return _main && Output().IsPlaying(_main); }

void AudioSource::SetMute(bool mute) {
    // Set before AudibleVolume is read below. Only the volume changes, so voices are not
    // restarted: at volume 0.8, muting sends 0 and unmuting sends 0.8.
    _mute = mute;
    Forget();
    if (_main) Output().SetVolume(_main, AudibleVolume());
    for (VoiceId id : _oneShots) Output().SetVolume(id, AudibleVolume());
}

void AudioSource::Forget() {
    IAudioBackend& out = Output();
    _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(), [&out](VoiceId id) { return !out.IsPlaying(id); }),
                    _oneShots.end());
}

}  // namespace engine
