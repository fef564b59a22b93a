// The fader that covers level changes: in, hold, out along an ease-in-out
// curve, one fade at a time, and the parts it cannot work without.
#include <gtest/gtest.h>

#include <vector>

#include "FrameworkFixture.h"
#include "engine/UiCanvasGroup.h"
#include "engine/UiImage.h"
#include "framework/Fader.h"

namespace {

using brenvo_core::Fader;

// Builds faders with short, known durations and steps the engine in small frames, so that the
// tests can sample the alpha at chosen times.
class LevelFaderTest : public frameworktest::FrameworkFixture {
protected:
    // Image and group are added before the fader, and everything sits inside one construction
    // block. The flags leave a part out for the error test. The group starts at alpha 1, so a test
    // that reads 0 afterwards shows that the fader cleared it.
    Fader& MakeFader(bool withImage = true, bool withGroup = true) {
        scene().BeginConstruction();
        engine::GameObject& object = scene().CreateObject("Fader");
        if (withImage) image = &object.AddComponent<engine::UiImage>();
        if (withGroup) object.AddComponent<engine::UiCanvasGroup>().alpha = 1;
        Fader& fader = object.AddComponent<Fader>();
        fader.fadeInDuration = 0.5f;
        fader.waitDuration = 0.25f;
        fader.fadeOutDuration = 0.5f;
        scene().EndConstruction();
        return fader;
    }
    // Frames of 0.05 s mean a fade may end a frame away from its exact time, so the tests sample
    // clear of the phase borders.
    void RunFor(float seconds) { engine.RunFor(seconds, 0.05f); }

    engine::Ref<engine::UiImage> image;
};

TEST_F(LevelFaderTest, FadeInOutCoversHoldsAndUncovers) {
    Fader& fader = MakeFader();
    ASSERT_EQ(fader.Alpha(), 0.0f);
    // Switched off by hand so that the check after FadeInOut proves the fade itself turns the
    // image on.
    image->SetEnabled(false);

    // The fade in lasts until 0.5 s, the hold until 0.75 s and the fade out until 1.25 s. The
    // samples fall at 0.25, 0.55, 0.70, 1.20 and 1.35 s.
    fader.FadeInOut();
    EXPECT_TRUE(image->Enabled());
    RunFor(0.25f);
    EXPECT_NEAR(fader.Alpha(), 0.5f, 0.02f);  // the ease-in-out curve is half way at half time
    RunFor(0.3f);
    EXPECT_EQ(fader.Alpha(), 1.0f);
    EXPECT_FALSE(fader.IsFading());  // the covered hold is no fade
    RunFor(0.15f);
    EXPECT_EQ(fader.Alpha(), 1.0f);
    RunFor(0.5f);
    EXPECT_LT(fader.Alpha(), 0.1f);
    RunFor(0.15f);
    EXPECT_EQ(fader.Alpha(), 0.0f);
    EXPECT_FALSE(image->Enabled());
}

TEST_F(LevelFaderTest, ASecondFadeWhileOneRunsIsIgnored) {
    Fader& fader = MakeFader();
    fader.FadeInOut();
    RunFor(0.2f);
    const float during = fader.Alpha();
    // Both ways of starting a fade are tried at 0.2 s, in the middle of the fade in.
    fader.FadeInOut();
    fader.Fade();
    engine.RunFrame(0.05f);
    EXPECT_GT(fader.Alpha(), during);  // still going in, not restarted from the middle
    // This brings the total to 1.55 s, past the 1.25 s of one full run. A queued second fade would
    // still show as alpha or as a routine left in the scheduler.
    RunFor(1.3f);
    EXPECT_EQ(fader.Alpha(), 0.0f);
    EXPECT_EQ(engine.Scheduler().RoutineCount(), 0u);
}

TEST_F(LevelFaderTest, FadeTogglesBetweenCoveredAndClear) {
    Fader& fader = MakeFader();
    std::vector<float> ends;
    std::vector<bool> covering;  // a clear cover must not take touches
    for (int i = 0; i < 3; ++i) {
        fader.Fade();
        // 0.6 s outlasts either 0.5 s fade, so each Fade call starts after the previous one has
        // ended and is not ignored.
        RunFor(0.6f);
        ends.push_back(fader.Alpha());
        covering.push_back(image->Enabled());
    }
    EXPECT_EQ(ends, (std::vector<float>{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(covering, (std::vector<bool>{true, false, true}));
}

TEST_F(LevelFaderTest, MissingPartsAreReportedWhenCreated) {
    const struct {
        bool withImage;
        bool withGroup;
        const char* error;
    } cases[] = {
        {false, true, "FadeImg not found! From Fader!"},
        {true, false, "CanvasGroup not found! From Fader!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Clears the log so that an error from the previous case cannot satisfy this one.
        log.Clear();
        Fader& fader = MakeFader(c.withImage, c.withGroup);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        // With a part missing, both calls must return without starting a fade.
        fader.FadeInOut();
        fader.Fade();
        EXPECT_FALSE(fader.IsFading());
    }
}

}  // namespace
