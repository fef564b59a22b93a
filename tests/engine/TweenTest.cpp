// Tween timing, eases, callbacks and kills, on 0.1 s frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::FloatNear;
using namespace engine;

namespace {

// An ease with its expected value at half time, the one point where most of these curves differ.
struct EaseCase {
    Ease ease;
    float atHalf;
};

// Runs the test below once for every ease in the list further down.
class EaseEnds : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseEnds, StartsAtZeroEndsAtOneAndPassesItsMidValue) {
    const EaseCase c = GetParam();
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    // The middle value may lie outside 0 to 1, as for the Back eases, so only the input is clamped
    // and not the result.
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, -0.5f), 0.0f);  // outside the span: clamped
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
}

// In and Out forms mirror each other, so their middle values add up to 1: 0.125 and 0.875 for
// cubic, -0.0876975 and 1.0876975 for Back. InOut forms pass 0.5 by symmetry. A new ease is tested
// only once it is added here.
INSTANTIATE_TEST_SUITE_P(AllEases, EaseEnds,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.2928932f},
                                           EaseCase{Ease::OutSine, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                                           EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::OutBounce, 0.765625f},
                                           EaseCase{Ease::InFlash, 0.25f}, EaseCase{Ease::OutFlash, 0.75f},
                                           EaseCase{Ease::InOutFlash, 0.5f}));

// Callbacks push names into the fixture's trace, so a test can check which ones ran, how often and
// in what order.
class Tweens : public enginetest::EngineFixture {
protected:
    Transform& NewTransform() { return scene().CreateObject("t").transform(); }
    TweenManager& tweens() { return engine.Tweens(); }
};

TEST_F(Tweens, MoveFollowsTheEaseAndEndsExactlyOnTime) {
    Transform& t = NewTransform();
    tweens().Move(t, Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] { trace.push_back("done"); });
    // Five frames of 0.1 s are half the duration, so a linear move to 10 stands at 5.
    Frames(5);
    EXPECT_NEAR(t.Position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(tweens().IsTweening(&t));
    Frames(4);
    EXPECT_TRUE(trace.empty());
    Frame();
    // Compared without tolerance: the last frame has to set the end value itself and not an
    // interpolated one that is nearly there.
    EXPECT_EQ(t.Position(), Vec3(10, 0, 0));
    EXPECT_THAT(trace, ElementsAre("done"));
    EXPECT_FALSE(tweens().IsTweening(&t));
}

TEST_F(Tweens, EndsOnTheFrameTheDurationIsReachedAtSixtyFramesASecond) {
    Transform& t = NewTransform();
    tweens().Scale(t, 2.0f, 0.2f).OnComplete([&] { trace.push_back("done"); });
    // Float sums of 1/60 need not reach 0.2 exactly. The end must still fall on the twelfth frame,
    // neither one early nor one late.
    Frames(11, 1.0f / 60.0f);
    EXPECT_TRUE(trace.empty());
    Frame(1.0f / 60.0f);  // twelve frames of 1/60 s make 0.2 s
    EXPECT_THAT(trace, ElementsAre("done"));
    EXPECT_EQ(t.LocalScale(), Vec3(2));
}

TEST_F(Tweens, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
    Transform& t = NewTransform();
    // The delay is not part of the duration: 0.3 s of waiting, then 0.4 s of movement, seven
    // frames in all.
    tweens().MoveY(t, 4.0f, 0.4f).SetDelay(0.3f).SetEase(Ease::Linear);
    Frames(2);
    t.SetPosition(Vec3(0, 2, 0));  // moved during the delay: the tween starts from here
    Frame();
    // The third frame only uses up the delay, so y is still the 2 set by hand. Two more frames are
    // half of the way from 2 to 4, which gives 3.
    EXPECT_FLOAT_EQ(t.Position().y, 2.0f);
    Frames(2);
    EXPECT_NEAR(t.Position().y, 3.0f, 1e-4f);
    Frames(2);
    EXPECT_FLOAT_EQ(t.Position().y, 4.0f);
}

TEST_F(Tweens, KillStopsWhereItIsKillCompleteJumpsToTheEnd) {
    Transform& a = NewTransform();
    Transform& b = NewTransform();
    TweenHandle ha = tweens().LocalMove(a, Vec3(0, 0, 10), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        trace.push_back("a");
    });
    TweenHandle hb = tweens().LocalMove(b, Vec3(0, 0, 10), 1.0f).OnComplete([&] { trace.push_back("b"); });
    Frames(2);
    // A plain kill leaves z at 2, a fifth of the way, and does not run the end callback.
    ha.Kill();
    // With true the tween is set to its end value and its callback runs within this call, before
    // the checks below.
    hb.Kill(true);
    EXPECT_NEAR(a.LocalPosition().z, 2.0f, 1e-4f);
    EXPECT_EQ(b.LocalPosition(), Vec3(0, 0, 10));
    EXPECT_THAT(trace, ElementsAre("b"));
    EXPECT_FALSE(ha.IsActive());
    hb.Kill(true);  // a second kill of an ended tween does nothing
    // Long enough for a tween that was still alive to reach its end and show up in the trace or
    // the position.
    Frames(10);
    EXPECT_THAT(trace, ElementsAre("b"));
    EXPECT_NEAR(a.LocalPosition().z, 2.0f, 1e-4f);
}

TEST_F(Tweens, KillByTargetAndKillAllCountWhatTheyStop) {
    Transform& a = NewTransform();
    Transform& b = NewTransform();
    tweens().Move(a, Vec3(1), 1.0f);
    tweens().Scale(a, 3.0f, 1.0f);
    tweens().Move(b, Vec3(1), 1.0f).OnComplete([&] { trace.push_back("b"); });
    int value = 0;
    // A target is only an address used as a key, so a plain int serves as well as a transform.
    tweens().Value(0.0f, 1.0f, 1.0f, [&](float) { ++value; }).SetTarget(&value);
    EXPECT_TRUE(tweens().IsTweening(&value));
    // Both the move and the scale of a go with one call, and the count says so.
    EXPECT_EQ(tweens().Kill(&a), 2);
    EXPECT_FALSE(tweens().IsTweening(&a));
    EXPECT_TRUE(tweens().IsTweening(&b));
    // The two left are the move of b and the value tween; completing them runs b's callback.
    EXPECT_EQ(tweens().KillAll(true), 2);
    EXPECT_THAT(trace, ElementsAre("b"));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    EXPECT_EQ(tweens().Kill(nullptr), 0);
}

TEST_F(Tweens, FixedStepTweenAdvancesOnFixedSteps) {
    Transform& t = NewTransform();
    tweens().Move(t, Vec3(1, 0, 0), 0.1f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Fixed).OnComplete([&] {
        trace.push_back("done");
    });
    // Two steps of 0.02 s are 0.04 of 0.1 s, hence x = 0.4.
    Frame(0.04f);  // two fixed steps
    EXPECT_NEAR(t.Position().x, 0.4f, 1e-4f);
    Frame(0.01f);  // no fixed step in this frame
    EXPECT_NEAR(t.Position().x, 0.4f, 1e-4f);
    // The 0.01 s kept from the frame before makes 0.06 s, three more steps. That is five in all,
    // exactly the duration.
    Frame(0.05f);
    EXPECT_THAT(trace, ElementsAre("done"));
}

TEST_F(Tweens, RotationTurnsTheShortestWay) {
    struct Case {
        float from, to, midYaw;
    };
    // Traced: 350 to 10 is +20 and passes 0; 0 to -300 is +60, halfway 30; 0 to 270 is -90,
    // halfway -45, read as 315; -60 to -120 is halfway at -90, read as 270.
    for (Case c : {Case{350, 10, 0}, Case{0, -300, 30}, Case{0, 270, 315}, Case{-60, -120, 270}}) {
        Transform& t = NewTransform();
        t.SetEulerAngles(Vec3(0, c.from, 0));
        tweens().Rotate(t, Vec3(0, c.to, 0), 1.0f).SetEase(Ease::Linear);
        Frames(5);
        EXPECT_NEAR(t.EulerAngles().y, c.midYaw, 1e-2f) << c.from << " -> " << c.to;
        Frames(5);
        // The target is wrapped before comparing because angles read back between 0 and 360: -300
        // becomes 60.
        EXPECT_NEAR(t.EulerAngles().y, WrapDegrees(c.to), 1e-2f);
    }
}

TEST_F(Tweens, TweenOnADestroyedObjectStopsQuietly) {
    GameObject& o = scene().CreateObject("o");
    tweens().Move(o.transform(), Vec3(5), 1.0f).OnComplete([&] { trace.push_back("done"); });
    Frame();
    Destroy(o);
    // Twelve frames go past the tween's full second. Losing the object is not an end, so the
    // callback stays silent, and it is not an error to log either.
    Frames(12);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

// A component that animates one of its own fields through a value tween.
class Fader : public Component {
public:
    float alpha = 1;
    void Start() override {
        // The setter captures this, so the link is what keeps it valid: the tween has to stop when
        // the object goes, before the component's memory does.
        Engine::Current().Tweens().Value(1.0f, 0.0f, 1.0f, [this](float a) { alpha = a; }).SetLink(gameObject());
    }
};

TEST_F(Tweens, ValueTweenLinkedToAnObjectStopsWithIt) {
    GameObject& o = scene().CreateObject("o");
    o.AddComponent<Fader>();
    // Gives Start its chance to run, as the tween exists only from then on.
    Frames(2);
    EXPECT_EQ(tweens().ActiveCount(), 1u);
    Destroy(o);
    Frames(3);  // the setter would write into a freed component
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Tweens, ThrowingSetterOrCallbackIsLoggedAndStopsOnlyItsTween) {
    Transform& t = NewTransform();
    tweens().Value(0.0f, 1.0f, 1.0f, [](float v) {
        // The exception is thrown in the middle of an update; it must stay inside the manager, or
        // the frame would end here and the other tweens would stand still.
        if (v > 0.15f) throw std::runtime_error("setter failed");
    });
    // The callback throws after its tween has reached the end, so that tween has to leave the
    // active list all the same.
    tweens().Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([] { throw std::runtime_error("callback failed"); });
    tweens().MoveY(t, 1.0f, 0.5f).OnComplete([&] { trace.push_back("done"); });
    Frames(5);
    // The third tween finishes on its fifth and last frame in spite of both failures next to it.
    EXPECT_THAT(trace, ElementsAre("done"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "setter failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "callback failed"));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(Tweens, EndCallbackMayStartTheNextTween) {
    Transform& t = NewTransform();
    tweens().MoveY(t, 1.0f, 0.2f).OnComplete([&] {
        trace.push_back("up");
        // This adds a tween while the manager is still updating its tweens, so its list must
        // tolerate growing during that walk.
        tweens().MoveY(t, 0.0f, 0.2f).OnComplete([&] { trace.push_back("down"); });
    });
    // Two frames for each direction: the second tween loses no frame between the first one's end
    // and its own start.
    Frames(4);
    EXPECT_THAT(trace, ElementsAre("up", "down"));
    EXPECT_FLOAT_EQ(t.Position().y, 0.0f);
}

}  // namespace
