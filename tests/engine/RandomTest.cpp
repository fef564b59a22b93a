// The random source's range rules, noise, gradients and animation curves.
#include <gtest/gtest.h>

#include <set>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Noise.h"
#include "engine/Random.h"

using namespace engine;

namespace {

TEST(RandomSource, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // c is drawn on every pass, so the three sources stay in step. Single draws may agree by
        // chance, so one difference in 100 is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.NextU64(), b.NextU64());
}

TEST(RandomSource, IntRangeExcludesMaxAndReachesEveryOtherValue) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // 2000 draws over five values make a missing one practically impossible, and the fixed seed
    // makes the result the same on every run.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range returns its first argument: both (5, 5) and (5, 2) give 5.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 2^32 - 1, which does not fit in an int, so computing max -
        // min as int would overflow.
        const int wide = r.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(wide, INT32_MAX);
    }
}

TEST(RandomSource, FloatRangeIncludesBothEnds) {
    Random r(3);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        // The upper bound is allowed here, unlike in the int overload, which excludes its maximum.
        ASSERT_LE(v, 2.5f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Perlin, StaysInZeroToOneAndIsSmoothAndRepeatable) {
    float lowest = 1, highest = 0;
    // The uneven steps keep most samples off whole-number coordinates, where this kind of noise is
    // flat at its middle value.
    for (float x = -20.0f; x < 20.0f; x += 0.37f) {
        for (float y = -20.0f; y < 20.0f; y += 0.41f) {
            const float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            EXPECT_NEAR(PerlinNoise(x + 0.001f, y), n, 0.01f);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    EXPECT_LT(lowest, 0.3f);  // it does vary
    EXPECT_GT(highest, 0.7f);
    // Gradient noise is zero at whole-number points, which becomes 0.5 once mapped to the range 0
    // to 1.
    EXPECT_FLOAT_EQ(PerlinNoise(3, -4), 0.5f);
    EXPECT_EQ(PerlinNoise(1.3f, 2.7f), PerlinNoise(1.3f, 2.7f));
}

TEST(Gradients, BlendBetweenKeysAndFixedTakesTheNextKey) {
    const Color red(1, 0, 0), blue(0, 0, 1);
    // The colour keys are given out of time order on purpose: red at time 0 must still come first.
    // Alpha falls from 1 to 0, so at 0.25 red is 0.75, blue 0.25 and alpha 0.75.
    Gradient blend({{blue, 1.0f}, {red, 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    EXPECT_EQ(blend.Evaluate(0), Color(1, 0, 0, 1));
    EXPECT_EQ(blend.Evaluate(1), Color(0, 0, 1, 0));
    const Color mid = blend.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(mid.r, 0.75f);
    EXPECT_FLOAT_EQ(mid.b, 0.25f);
    EXPECT_FLOAT_EQ(mid.a, 0.75f);
    EXPECT_EQ(blend.Evaluate(-3), blend.Evaluate(0));  // clamped

    Gradient fixed({{red, 0.0f}, {blue, 0.5f}, {Color(0, 1, 0), 1.0f}}, {}, Gradient::Mode::Fixed);
    // Fixed mode takes the first key at or after the time: 0.3 gives the key at 0.5, and 0.7 the
    // key at 1.
    EXPECT_EQ(fixed.Evaluate(0.3f), blue);
    EXPECT_EQ(fixed.Evaluate(0.7f), Color(0, 1, 0));
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color());
}

TEST(Curves, EaseInOutIsTheSmoothStepBetweenItsKeys) {
    const AnimationCurve c = AnimationCurve::EaseInOut(1.0f, 2.0f, 3.0f, 6.0f);
    for (float u : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        // The curve runs from value 2 at time 1 to value 6 at time 3, and u is the fraction of
        // that way. For u = 0.5 the time is 2 and the value 2 + 4 * (0.75 - 0.25) = 4.
        const float expected = 2.0f + 4.0f * (3 * u * u - 2 * u * u * u);
        EXPECT_NEAR(c.Evaluate(1.0f + 2.0f * u), expected, 1e-5f) << u;
    }
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 2.0f);  // held outside the keys
    EXPECT_FLOAT_EQ(c.Evaluate(9), 6.0f);
    EXPECT_FLOAT_EQ(c.EndTime(), 3.0f);
}

TEST(Curves, LinearAndAddedKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-5f);
    // A key at time 4 with value 0 moves the end of the curve from 2 to 4.
    c.AddKey({4, 0, 0, 0});
    EXPECT_FLOAT_EQ(c.EndTime(), 4);
    EXPECT_FLOAT_EQ(c.Evaluate(4), 0);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
}

}  // namespace
