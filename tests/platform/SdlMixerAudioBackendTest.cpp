// The SDL2_mixer backend on SDL's dummy driver: voice handles that stay
// true to their own sound when channels are reused, the cap on voices of
// one clip, and the pitch resampling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/SdlMixerAudioBackend.h"

namespace {

// Plays constant-level clips built in memory through a backend opened afresh for each fixture
// test, and judges it only by the ids that Play returns and by IsPlaying. The clips last five
// seconds, far longer than a test, so a voice that has gone quiet was stopped and did not simply
// run out. Resample needs no open device and is checked on its own.
engine::AudioClipPtr Clip(const char* name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 22050;
    // The sample count is cut to a whole number: 5 s at 22050 gives 110250 samples, and 0 s gives
    // a clip with none.
    clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 0.25f);
    return clip;
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        backend = platform::SdlMixerAudioBackend::Open(&error);
        // A fatal failure in SetUp keeps the test body from running, so the tests use backend
        // without checking it.
        ASSERT_TRUE(backend) << error;
    }
    std::shared_ptr<platform::SdlMixerAudioBackend> backend;
};

TEST_F(SdlMixerAudioBackendTest, AStoppedVoiceStaysStoppedWhenItsChannelPlaysAnotherSound) {
    const engine::AudioClipPtr music = Clip("Music", 5.0f);
    const engine::VoiceId first = backend->Play(music, {1.0f, 1.0f, true});
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(backend->IsPlaying(first));
    backend->Stop(first);
    EXPECT_FALSE(backend->IsPlaying(first));
    const engine::VoiceId second = backend->Play(music, {1.0f, 1.0f, true});
    EXPECT_NE(second, first);
    EXPECT_FALSE(backend->IsPlaying(first));
    backend->Stop(first);  // an old handle leaves the new sound alone
    EXPECT_TRUE(backend->IsPlaying(second));
    // Id 0 means that no voice was started, which is the answer for a null clip and for one
    // without samples.
    EXPECT_EQ(backend->Play(nullptr, {}), 0u);
    EXPECT_EQ(backend->Play(Clip("Empty", 0), {}), 0u);
}

TEST_F(SdlMixerAudioBackendTest, ABurstOfOneClipKeepsOnlyTheNewestFew) {
    const engine::AudioClipPtr knock = Clip("Knock", 5.0f);
    std::vector<engine::VoiceId> voices;
    // Two more than the cap are started, so exactly the two oldest have to give way.
    for (int i = 0; i < platform::SdlMixerAudioBackend::kMaxSameClip + 2; ++i)
        voices.push_back(backend->Play(knock, {1.0f, 1.0f, false}));
    EXPECT_FALSE(backend->IsPlaying(voices[0]));
    EXPECT_FALSE(backend->IsPlaying(voices[1]));
    for (size_t i = 2; i < voices.size(); ++i) EXPECT_TRUE(backend->IsPlaying(voices[i])) << i;
    EXPECT_TRUE(backend->IsPlaying(backend->Play(Clip("Other", 5.0f), {})));  // other clips are not limited
}

TEST(SdlMixerResample, PitchChangesLengthAndKeepsLevels) {
    engine::AudioClip clip;
    clip.sampleRate = 1000;
    for (int i = 0; i < 1000; ++i) clip.samples.push_back(i % 2 ? 0.5f : -0.5f);
    EXPECT_EQ(platform::SdlMixerAudioBackend::Resample(clip, 1.0f).size(), 1000u);
    EXPECT_EQ(platform::SdlMixerAudioBackend::Resample(clip, 2.0f).size(), 500u);
    EXPECT_EQ(platform::SdlMixerAudioBackend::Resample(clip, 0.5f).size(), 2000u);
    const auto same = platform::SdlMixerAudioBackend::Resample(clip, 1.0f);
    // Half of full scale is 16384 in 16-bit samples. The signs alternate, so any blending with a
    // neighbour at pitch 1 would show here.
    EXPECT_EQ(same[0], -16384);
    EXPECT_EQ(same[1], 16384);
    clip.samples.assign(10, 3.0f);  // out of range: held at full scale, never wrapped
    EXPECT_EQ(platform::SdlMixerAudioBackend::Resample(clip, 1.0f)[0], 32767);
}

}  // namespace
