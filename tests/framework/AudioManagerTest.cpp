// The sound player over the in-process backend: its three tables and their
// errors, the sound switch, the pitch spread and the self-stopping
// continuous sound; and the vibration player's presets and switch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "FrameworkFixture.h"
#include "engine/Audio.h"
#include "framework/AudioManager.h"
#include "framework/HapticManager.h"

namespace {

using brenvo_core::AudioClipNotFoundError;
using brenvo_core::AudioManager;

// The sample count is seconds times the rate of 1000, so the default 0.5 s clip holds 500 samples.
// The constant 0.1 only gives it some content.
engine::AudioClipPtr Clip(const std::string& name, float seconds = 0.5f) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.1f);
    return clip;
}

class AudioManagerTest : public frameworktest::FrameworkFixture {
protected:
    // The clip lists and sources are filled before Initialize, which reads the lists and rejects a
    // name repeated within one of them. "Knock" and "Loop" are effects, "Music" a sound track and
    // "Tap" an interface sound; the tests rely on each name being in one table only.
    AudioManagerTest() {
        engine::GameObject& object = scene().CreateObject("AudioManager");
        audio = &object.AddComponent<AudioManager>();
        audio->sFXClipList = {Clip("Knock"), Clip("Loop", 1.0f)};
        audio->soundTrackClipList = {Clip("Music", 4.0f)};
        audio->uiClipList = {Clip("Tap")};
        auto source = [&](const char* name) {
            // Each source sits on its own child object. The returned pointer is not owning; the
            // scene keeps the component.
            return &scene().CreateObject(name, &object.transform()).AddComponent<engine::AudioSource>();
        };
        audio->sfxAudioSource = source("Sfx");
        audio->soundTrackAudioSource = source("Music");
        audio->soundTrackAudioSource->loop = true;
        audio->uiAudioSource = source("Ui");
        audio->continuousAudioSourceSample = source("Continuous");
        audio->Initialize();
    }

    engine::SilentAudioBackend& out() { return *engine.Audio().Silent(); }
    // Steps of 1/60 s, so 60 frames make one second of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }

    AudioManager* audio = nullptr;
};

// One row per table: how to play a clip by name, and which event announces it. This lets a single
// test body check all three players.
struct PlayCase {
    const char* name;
    std::function<void(AudioManager&, const std::string&)> play;
    std::function<engine::Event<>&(AudioManager&)> started;
};

const PlayCase kPlays[] = {
    {"effect", [](AudioManager& a, const std::string& n) { a.PlaySfxAudio(n, false); },
     [](AudioManager& a) -> engine::Event<>& { return a.OnSfxAudioClipStarted; }},
    {"sound track", [](AudioManager& a, const std::string& n) { a.PlaySoundTrackAudio(n); },
     [](AudioManager& a) -> engine::Event<>& { return a.OnSoundTrackAudioClipStarted; }},
    {"interface", [](AudioManager& a, const std::string& n) { a.PlayUIAudio(n); },
     [](AudioManager& a) -> engine::Event<>& { return a.OnUIAudioClipStarted; }},
};

TEST_F(AudioManagerTest, AMissingClipFailsAfterItsStartedEventAndOnlyWhileSoundIsOn) {
    for (const PlayCase& c : kPlays) {
        SCOPED_TRACE(c.name);
        int started = 0;
        // Each row has its own event, so the counter sees only the player under test.
        c.started(*audio).Add([&](const void*, const engine::EventArgs&) { ++started; });
        try {
            c.play(*audio, "Nope");
            // Reached only when the play call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const AudioClipNotFoundError& e) {
            EXPECT_EQ(e.ClipName(), "Nope");
            EXPECT_NE(std::string(e.what()).find("Given audio clip name doesn't exist in Audio Manager"), std::string::npos);
        }
        EXPECT_EQ(started, 1);

        audio->SetDisableAudio(true);
        EXPECT_NO_THROW(c.play(*audio, "Nope"));
        // "Knock" is only an effect, so for the other two players it is a missing name too. No
        // error in either case shows that the switch is checked before the lookup.
        EXPECT_NO_THROW(c.play(*audio, "Knock"));
        EXPECT_EQ(started, 1);  // while off, nothing is even announced
        // Sound goes back on because the next row expects its missing clip to throw.
        audio->SetDisableAudio(false);
    }
    EXPECT_TRUE(out().History().empty());
}

TEST_F(AudioManagerTest, EachTableFindsOnlyItsOwnClips) {
    audio->PlaySfxAudio("Knock");
    audio->PlaySoundTrackAudio("Music");
    audio->PlayUIAudio("Tap");
    ASSERT_EQ(out().History().size(), 3u);
    EXPECT_EQ(out().History()[1].clip, "Music");
    // The loop flag was set on the sound track source in the fixture, and the play record carries
    // it along.
    EXPECT_TRUE(out().History()[1].settings.loop);
    EXPECT_THROW(audio->PlayUIAudio("Knock"), AudioClipNotFoundError);
    EXPECT_THROW(audio->PlaySfxAudio("Music"), AudioClipNotFoundError);
}

TEST_F(AudioManagerTest, ANameTwiceInOneListFailsButOnceEachInTwoListsIsFine) {
    AudioManager& twice = scene().CreateObject("Twice").AddComponent<AudioManager>();
    twice.sFXClipList = {Clip("Same"), Clip("Same")};
    // Initialize is called by hand, so the exception reaches the test directly.
    EXPECT_THROW(twice.Initialize(), std::invalid_argument);

    AudioManager& apart = scene().CreateObject("Apart").AddComponent<AudioManager>();
    apart.sFXClipList = {Clip("Same")};
    apart.uiClipList = {Clip("Same")};
    EXPECT_NO_THROW(apart.Initialize());
}

TEST_F(AudioManagerTest, EffectsOverlapAndSpreadTheirPitchOnlyWhenAsked) {
    std::set<float> pitches;
    // No frame runs between the plays, so none of the half-second clips has time to end, and all
    // 40 voices can be counted below.
    for (int i = 0; i < 40; ++i) audio->PlaySfxAudio("Knock", true);
    for (const auto& played : out().History()) {
        EXPECT_GE(played.settings.pitch, AudioManager::MinSfxPitch);
        EXPECT_LE(played.settings.pitch, AudioManager::MaxSfxPitch);
        pitches.insert(played.settings.pitch);
    }
    // The pitches are spread, not fixed, so the test asks for clearly more than a few distinct
    // values and not for exact ones.
    EXPECT_GT(pitches.size(), 10u);
    EXPECT_EQ(out().AudibleVoices(), 40);  // one-shots do not cut each other off

    audio->PlaySfxAudio("Knock", false);
    EXPECT_EQ(out().History().back().settings.pitch, 1.0f);
}

TEST_F(AudioManagerTest, SwitchingSoundOffStopsEverythingAndOnAgainRestartsNothing) {
    audio->PlaySoundTrackAudio("Music");
    audio->PlaySfxAudio("Knock");
    audio->PlayUIAudio("Tap");
    EXPECT_TRUE(audio->soundTrackAudioSource->IsPlaying());

    audio->SetDisableAudio(true);
    EXPECT_TRUE(audio->DisableAudio());
    EXPECT_EQ(out().AudibleVoices(), 0);
    EXPECT_FALSE(audio->soundTrackAudioSource->IsPlaying());

    audio->SetDisableAudio(false);
    // A few frames give a delayed restart the chance to show up; the history must still hold only
    // the three plays from before the switch.
    Frames(3);
    EXPECT_FALSE(audio->soundTrackAudioSource->IsPlaying());
    EXPECT_EQ(out().History().size(), 3u);
}

TEST_F(AudioManagerTest, ContinuousSoundFallsSilentAFifthOfASecondAfterTheLastRequest) {
    engine::AudioSource& source = *audio->continuousAudioSourceSample;
    // The source is prepared muted and looping. PlayContinuousSound later unmutes it, and the stop
    // routine mutes it again.
    audio->AssignLoopingClipToSource(source, "Loop");
    EXPECT_TRUE(source.Mute());
    EXPECT_TRUE(source.loop);

    // Two seconds is twice the length of the one-second "Loop" clip, so the sound has to carry on
    // past the clip's end without a second start.
    for (int i = 0; i < 120; ++i) {  // two seconds, every frame
        audio->PlayContinuousSound();
        Frames(1);
        ASSERT_FALSE(source.Mute()) << "frame " << i;
    }
    EXPECT_EQ(out().History().size(), 1u);  // started once, then kept going
    Frames(10);                             // 1/6 s: still sounding
    EXPECT_FALSE(source.Mute());
    // The limit of 0.2 s is 12 frames. Ten frames are about 0.167 s, and these three bring it to
    // 13, about 0.217 s, just past the limit.
    Frames(3);
    EXPECT_TRUE(source.Mute());
    EXPECT_FALSE(audio->ContinuousRoutineRunning());

    // Counted after the earlier stop routine has ended, so the difference below comes from the two
    // new requests alone.
    const size_t routines = engine.Scheduler().RoutineCount();
    audio->PlayContinuousSound();
    audio->PlayContinuousSound();
    EXPECT_FALSE(source.Mute());
    EXPECT_EQ(engine.Scheduler().RoutineCount(), routines + 1);  // one stop routine, not two
    EXPECT_EQ(out().History().size(), 1u);                       // the loop never stopped: not restarted
}

TEST_F(AudioManagerTest, ContinuousSoundIsNotStartedWhileSoundIsOff) {
    audio->AssignLoopingClipToSource(*audio->continuousAudioSourceSample, "Loop");
    audio->SetDisableAudio(true);
    // With sound off, the request must leave neither a play record nor a stop routine behind.
    audio->PlayContinuousSound();
    EXPECT_TRUE(out().History().empty());
    EXPECT_FALSE(audio->ContinuousRoutineRunning());
}

TEST_F(AudioManagerTest, CallersThatMustGoOnGetTheErrorLoggedInstead) {
    EXPECT_NO_THROW(brenvo_core::PlaySfxOrLog(audio, "Nope"));
    EXPECT_NO_THROW(brenvo_core::PlayUIOrLog(audio, "Nope"));
    // A null manager is skipped without a message, which is why three calls leave only two errors.
    EXPECT_NO_THROW(brenvo_core::PlaySfxOrLog(nullptr, "Knock"));
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Given audio clip name doesn't exist in Audio Manager"));
}

TEST_F(AudioManagerTest, EveryVibrationPresetIsLoggedWithItsTimeUnlessSwitchedOff) {
    auto& haptic = scene().CreateObject("HapticManager").AddComponent<brenvo_core::HapticManager>();
    using brenvo_core::HapticManager;
    // Pairs each member function with the preset name expected in its log line, so all presets
    // share the checks below.
    const struct {
        void (HapticManager::*give)();
        const char* preset;
    } cases[] = {
        {&HapticManager::GiveSelectionHaptic, "selection"},   {&HapticManager::GiveSuccessHaptic, "success"},
        {&HapticManager::GiveWarningHaptic, "warning"},       {&HapticManager::GiveFailureHaptic, "failure"},
        {&HapticManager::GiveLightHaptic, "light impact"},    {&HapticManager::GiveMediumHaptic, "medium impact"},
        {&HapticManager::GiveHardHaptic, "heavy impact"},     {&HapticManager::GiveRigidHaptic, "rigid impact"},
        {&HapticManager::GiveSoftHaptic, "soft impact"},
    };
    // 30 frames of 1/60 s give the "0.500 s" expected in each message. No frame runs inside the
    // loop, so the time stays the same for all presets.
    Frames(30);  // half a second of game time
    for (const auto& c : cases) {
        // Cleared for each preset, so that exactly one entry can be demanded and read at index 0.
        log.Clear();
        (haptic.*c.give)();
        ASSERT_EQ(log.Entries().size(), 1u) << c.preset;
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Debug);
        EXPECT_EQ(log.Entries()[0].message, std::string("haptic ") + c.preset + " at 0.500 s");
    }
    haptic.SetIsDisable(true);
    log.Clear();
    for (const auto& c : cases) (haptic.*c.give)();
    EXPECT_TRUE(log.Entries().empty());
    // One pulse for each of the nine presets in the first pass; the second pass, while disabled,
    // added none.
    EXPECT_EQ(engine.Haptics().Pulses(), 9);
}

}  // namespace
