/*
 * Plays clips by name from tables that Initialize fills, so it must run before anything is played.
 * A play request checks the off flag, raises its event, looks up the clip and only then needs a
 * source. The continuous sound works differently: requests unmute a looping source and reset a
 * timer, and a single coroutine mutes it again once the timer runs out.
 */
#include "framework/AudioManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace brenvo_core {
namespace {

// Null entries are skipped. A duplicate throws midway, leaving the entries before it in the table;
// running Initialize again over the same clips would throw for the same reason.
void Fill(AudioManager::ClipTable& table, const std::vector<engine::AudioClipPtr>& list, const char* listName) {
    for (const engine::AudioClipPtr& clip : list) {
        if (!clip) continue;
        if (!table.emplace(clip->name, clip).second)
            throw std::invalid_argument(std::string("An item with the same key has already been added. Key: ") +
                                        clip->name + " (in " + listName + ")");
    }
}

}  // namespace

void AudioManager::Initialize() {
    Fill(_sfxClipNameAudioDict, sFXClipList, "sFXClipList");
    Fill(_soundTrackClipNameAudioDict, soundTrackClipList, "soundTrackClipList");
    Fill(_uiClipNameAudioDict, uiClipList, "uiClipList");
}

void AudioManager::Start() {
    if (!startSoundTrack.empty()) PlaySoundTrackAudio(startSoundTrack);
}

// The flag blocks new requests, while the call below silences what is already playing. Turning
// sound back on does not restart the sound track.
void AudioManager::SetDisableAudio(bool disable) {
    _disableAudio = disable;
    StopAndPlayAllAudioSources(disable);
}

void AudioManager::StopAndPlayAllAudioSources(bool isTrue) {
    if (isTrue) {
        if (soundTrackAudioSource) soundTrackAudioSource->Stop();
        if (sfxAudioSource) sfxAudioSource->Stop();
        if (uiAudioSource) uiAudioSource->Stop();
        if (continuousAudioSourceSample) {
            continuousAudioSourceSample->SetMute(true);
            continuousAudioSourceSample->Stop();
        }
    } else if (continuousAudioSourceSample) {
        // Ready for the next request; nothing restarts by itself.
        continuousAudioSourceSample->SetMute(true);
        continuousAudioSourceSample->loop = true;
    }
}

// The reference points into the table and stays valid while that entry exists.
const engine::AudioClipPtr& AudioManager::Lookup(const ClipTable& table, const std::string& name) {
    auto found = table.find(name);
    if (found == table.end()) throw AudioClipNotFoundError(name);
    return found->second;
}

void AudioManager::PlaySfxAudio(const std::string& sfxClipName, bool changePitch) {
    if (_disableAudio) return;
    // Raised before the lookup, so listeners are told even when the name turns out to be unknown.
    OnSfxAudioClipStarted.Raise(this);
    // Looked up before the source check, so a wrong name throws even when no source is set.
    const engine::AudioClipPtr& clip = Lookup(_sfxClipNameAudioDict, sfxClipName);
    if (!sfxAudioSource) return;
    // Set on every play, because the source would otherwise keep the random pitch of the previous
    // effect.
    sfxAudioSource->pitch = changePitch ? _pitchRandom.Range(MinSfxPitch, MaxSfxPitch) : 1.0f;
    sfxAudioSource->PlayOneShot(clip);
}

void AudioManager::PlaySoundTrackAudio(const std::string& soundTrackClipName) {
    if (_disableAudio) return;
    OnSoundTrackAudioClipStarted.Raise(this);
    const engine::AudioClipPtr& clip = Lookup(_soundTrackClipNameAudioDict, soundTrackClipName);
    if (!soundTrackAudioSource) return;
    soundTrackAudioSource->clip = clip;
    soundTrackAudioSource->Play();
}

void AudioManager::StopSoundTrackAudio() {
    if (soundTrackAudioSource) soundTrackAudioSource->Stop();
}

void AudioManager::PlayUIAudio(const std::string& uiClipName) {
    if (_disableAudio) return;
    OnUIAudioClipStarted.Raise(this);
    const engine::AudioClipPtr& clip = Lookup(_uiClipNameAudioDict, uiClipName);
    if (uiAudioSource) uiAudioSource->PlayOneShot(clip);
}

void AudioManager::PlayContinuousSound() {
    if (_disableAudio || !continuousAudioSourceSample) return;
    engine::AudioSource& source = *continuousAudioSourceSample;
    if (!source.IsPlaying()) source.Play();
    // A running coroutine reads this same field, so resetting it extends the sound without
    // starting a second one.
    _countinuousTimer = 0;
    source.SetMute(false);
    if (!_countinuousCoroutinePlaying) StartRoutine(StopContinuousWhenIdle());
}

void AudioManager::StopContinuousSound() {
    // Muted rather than stopped, so the next request resumes a source that is still running.
    if (continuousAudioSourceSample) continuousAudioSourceSample->SetMute(true);
}

engine::Routine AudioManager::StopContinuousWhenIdle() {
    _countinuousCoroutinePlaying = true;
    // At 60 frames per second, 0.2 s is about 12 frames without a request.
    while (_countinuousTimer < ContinuousStopSeconds) {
        co_await engine::NextFrame{};
        _countinuousTimer += engine::Engine::Current().Time().DeltaTime();
    }
    StopContinuousSound();
    // Cleared last, so the next request starts a new coroutine.
    _countinuousCoroutinePlaying = false;
}

void AudioManager::AssignLoopingClipToSource(engine::AudioSource& audioSource, const std::string& clipKey) {
    audioSource.clip = Lookup(_sfxClipNameAudioDict, clipKey);
    // Silent until something unmutes it; this only prepares the source and does not play it.
    audioSource.SetMute(true);
    audioSource.loop = true;
}

void PlaySfxOrLog(AudioManager* audio, const std::string& clipName, bool changePitch) {
    if (!audio) return;
    try {
        audio->PlaySfxAudio(clipName, changePitch);
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(e.what());
    }
}

void PlayUIOrLog(AudioManager* audio, const std::string& clipName) {
    if (!audio) return;
    try {
        audio->PlayUIAudio(clipName);
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace brenvo_core
