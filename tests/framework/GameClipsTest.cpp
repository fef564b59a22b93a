// The game's synthesised clips: every name the game plays is in its table,
// one-shots start and end at rest (no click), nothing comes near full scale
// even when a placement's sounds start together, and the music loops
// without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/AudioContent.h"
#include "framework/AudioClipHelper.h"

namespace {

using brenvo_core::AudioClipHelper;

const engine::AudioClip* Find(const std::vector<engine::AudioClipPtr>& list, const std::string& name) {
    for (const auto& clip : list)
        if (clip->name == name) return clip.get();
    return nullptr;
}

float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(GameClips, EveryPlayedNameIsThereAndEveryOneShotFadesInAndOut) {
    const content::GameClips& clips = content::Clips();
    std::vector<std::string> effects = {AudioClipHelper::PlaceSFX, AudioClipHelper::RotateSFX,
                                        AudioClipHelper::ChangePlaceSFX, AudioClipHelper::WrongPlaceSFX,
                                        AudioClipHelper::QuestCompleteSFX};
    for (int i = 0; i < AudioClipHelper::ScoreChimeCount; ++i) effects.push_back(AudioClipHelper::ScoreSFX(i));
    std::vector<const engine::AudioClip*> oneShots;
    for (const std::string& name : effects) oneShots.push_back(Find(clips.sfx, name));
    oneShots.push_back(Find(clips.ui, AudioClipHelper::ButtonUI));

    for (const engine::AudioClip* clip : oneShots) {
        ASSERT_NE(clip, nullptr);
        SCOPED_TRACE(clip->name);
        ASSERT_GT(clip->samples.size(), 100u);
        EXPECT_LT(clip->Length(), 1.0f);
        EXPECT_GT(Peak(*clip), 0.05f);  // audible
        EXPECT_LE(Peak(*clip), 0.4f);   // and leaves room for the others
        EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);
        // The last 5 ms are already quiet: the end is a fade, not a cut.
        const size_t tail = static_cast<size_t>(clip->sampleRate / 200);
        for (size_t i = clip->samples.size() - tail; i < clip->samples.size(); ++i)
            ASSERT_LT(std::fabs(clip->samples[i]), 0.05f) << "sample " << i;
    }
    // Each chime is higher than the one before: more zero crossings in its first 0.1 s.
    int previous = 0;
    for (int i = 0; i < AudioClipHelper::ScoreChimeCount; ++i) {
        const engine::AudioClip& chime = *Find(clips.sfx, AudioClipHelper::ScoreSFX(i));
        int crossings = 0;
        for (size_t k = 1; k < static_cast<size_t>(chime.sampleRate / 10); ++k)
            crossings += (chime.samples[k - 1] < 0) != (chime.samples[k] < 0);
        EXPECT_GT(crossings, previous) << chime.name;
        previous = crossings;
    }
}

TEST(GameClips, APlacementsSoundsTogetherStayBelowFullScale) {
    const content::GameClips& clips = content::Clips();
    const engine::AudioClip& music = *Find(clips.soundTrack, AudioClipHelper::CalmSTR);
    // The knock, the brightest chime, the cell tick and a button, started at once over the music.
    const std::vector<const engine::AudioClip*> together = {
        Find(clips.sfx, AudioClipHelper::PlaceSFX), Find(clips.sfx, AudioClipHelper::ScoreSFX(6)),
        Find(clips.sfx, AudioClipHelper::ChangePlaceSFX), Find(clips.ui, AudioClipHelper::ButtonUI)};
    const float under = Peak(music);
    float loudest = 0;
    for (size_t i = 0; i < 44100 / 2; ++i) {
        float sum = under;
        for (const engine::AudioClip* clip : together)
            if (i < clip->samples.size()) sum += clip->samples[i];
        loudest = std::max(loudest, std::fabs(sum));
    }
    EXPECT_LT(loudest, 0.9f);
}

TEST(GameClips, TheMusicLoopsWithoutASeam) {
    const engine::AudioClip& music = *Find(content::Clips().soundTrack, AudioClipHelper::CalmSTR);
    ASSERT_GT(music.Length(), 4.0f);
    const std::vector<float>& s = music.samples;
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // Going round from the last sample to the first is no bigger a step than any inside.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.01f);
    EXPECT_LE(Peak(music), 0.2f);
}

}  // namespace
