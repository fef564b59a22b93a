#pragma once
// Plays the game's sound effects, sound track and interface sounds by clip
// name, from three clip tables, each on its own source; and one continuous
// sound that keeps playing while it is asked for at least every
// ContinuousStopSeconds and falls silent that long after the last request.
// While sound is off every request returns at once.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

// A clip name missing from its table; what() names the clip like an argument error does.
class AudioClipNotFoundError : public std::invalid_argument {
public:
    static constexpr const char* Message = "Given audio clip name doesn't exist in Audio Manager";
    explicit AudioClipNotFoundError(const std::string& clipName)
        : std::invalid_argument(std::string(Message) + " (Parameter '" + clipName + "')"), _clipName(clipName) {}
    const std::string& ClipName() const { return _clipName; }

private:
    std::string _clipName;
};

class AudioManager : public engine::Component, public IInitializable {
public:
    using ClipTable = std::map<std::string, engine::AudioClipPtr>;
    static constexpr float ContinuousStopSeconds = 0.2f;
    static constexpr float MinSfxPitch = 0.95f;
    static constexpr float MaxSfxPitch = 1.05f;

    // Fills the tables from the lists; a name twice in one list throws.
    void Initialize() override;
    // Plays startSoundTrack, when one is set.
    void Start() override;

    bool DisableAudio() const { return _disableAudio; }
    // Stores the flag and stops (true) or readies (false) every source.
    void SetDisableAudio(bool disable);

    // Each raises its table's started event, then throws AudioClipNotFoundError
    // for a name the table lacks.
    void PlaySfxAudio(const std::string& sfxClipName, bool changePitch = false);
    void PlaySoundTrackAudio(const std::string& soundTrackClipName);
    void StopSoundTrackAudio();
    void PlayUIAudio(const std::string& uiClipName);

    void PlayContinuousSound();
    void StopContinuousSound();
    // The effect clip of that name on the source, muted and looping.
    void AssignLoopingClipToSource(engine::AudioSource& audioSource, const std::string& clipKey);
    void StopAndPlayAllAudioSources(bool isTrue);

    const ClipTable& SfxClipNameAudioDict() const { return _sfxClipNameAudioDict; }
    const ClipTable& SoundTrackClipNameAudioDict() const { return _soundTrackClipNameAudioDict; }
    const ClipTable& UIClipNameAudioDict() const { return _uiClipNameAudioDict; }
    bool ContinuousRoutineRunning() const { return _countinuousCoroutinePlaying; }

    engine::Event<> OnSfxAudioClipStarted;
    engine::Event<> OnSoundTrackAudioClipStarted;
    engine::Event<> OnUIAudioClipStarted;

    // Editor values.
    std::vector<engine::AudioClipPtr> sFXClipList;
    std::vector<engine::AudioClipPtr> soundTrackClipList;
    std::vector<engine::AudioClipPtr> uiClipList;
    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::Ref<engine::AudioSource> soundTrackAudioSource;
    engine::Ref<engine::AudioSource> uiAudioSource;
    engine::Ref<engine::AudioSource> continuousAudioSourceSample;
    std::string startSoundTrack;  // empty: no music at start

private:
    static const engine::AudioClipPtr& Lookup(const ClipTable& table, const std::string& name);
    engine::Routine StopContinuousWhenIdle();

    ClipTable _sfxClipNameAudioDict;
    ClipTable _soundTrackClipNameAudioDict;
    ClipTable _uiClipNameAudioDict;
    bool _disableAudio = false;
    float _countinuousTimer = 0;
    bool _countinuousCoroutinePlaying = false;
    // Its own draws, so sounds never shift the game's seeded sequence.
    engine::Random _pitchRandom{0x50D5};
};

// Plays an effect or interface clip for a caller that must go on whatever
// happens (the board, the buttons): a missing manager is skipped and a
// missing clip is logged as an error.
void PlaySfxOrLog(AudioManager* audio, const std::string& clipName, bool changePitch = false);
void PlayUIOrLog(AudioManager* audio, const std::string& clipName);

}  // namespace brenvo_core
