// An audio source over the in-process backend: its own clip against
// one-shots, mute and stop reaching everything it plays, and voices that
// end with their clip (sooner at a higher pitch).
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "engine/Audio.h"

namespace {

engine::AudioClipPtr Clip(const char* name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<size_t>(seconds * 1000), 0.1f);
    return clip;
}

class AudioSourceTest : public enginetest::EngineFixture {
protected:
    engine::SilentAudioBackend& out() { return *engine.Audio().Silent(); }
    engine::AudioSource& source = scene().CreateObject("Source").AddComponent<engine::AudioSource>();
};

TEST_F(AudioSourceTest, MuteAndStopReachOneShotsAsWellAsItsOwnClip) {
    source.clip = Clip("Loop", 1.0f);
    source.loop = true;
    source.Play();
    source.PlayOneShot(Clip("Shot", 1.0f));
    source.PlayOneShot(Clip("Shot", 1.0f));
    EXPECT_EQ(out().AudibleVoices(), 3);

    source.SetMute(true);
    EXPECT_EQ(out().AudibleVoices(), 0);
    EXPECT_TRUE(source.IsPlaying());  // muted is still playing
    source.PlayOneShot(Clip("Shot", 1.0f));
    EXPECT_EQ(out().History().back().settings.volume, 0.0f);  // starts muted too
    source.SetMute(false);
    EXPECT_EQ(out().AudibleVoices(), 4);

    source.Stop();
    EXPECT_EQ(out().AudibleVoices(), 0);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsItsOwnClipAndVoicesEndWithTheirClip) {
    source.clip = Clip("Music", 1.0f);
    source.Play();
    source.Play();
    EXPECT_EQ(out().AudibleVoices(), 1);  // restarted, not doubled
    source.pitch = 2.0f;
    source.PlayOneShot(Clip("Shot", 1.0f));  // half a second at double speed
    Frames(6);
    EXPECT_EQ(out().AudibleVoices(), 1);
    EXPECT_TRUE(source.IsPlaying());
    Frames(5);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(out().AudibleVoices(), 0);
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsSounds) {
    source.clip = Clip("Loop", 1.0f);
    source.loop = true;
    source.Play();
    engine::Destroy(source.gameObject());
    Frame();
    EXPECT_EQ(out().AudibleVoices(), 0);
}

}  // namespace
