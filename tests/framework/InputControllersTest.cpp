// The framework's sample input controllers, fed by the input manager from
// engine finger records: swipe detection, sideways drag within a bound,
// and a turn between two yaw limits.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InputFixture.h"
#include "engine/GameObject.h"
#include "framework/HorizontalRotateSwerveInputController.h"
#include "framework/HorizontalSwerveInputController.h"
#include "framework/SwipeInputController.h"

namespace {

using brenvo_core::SwipeType;
using engine::Vec2;

class InputControllersTest : public frameworktest::InputFixture {
protected:
    template <typename T> T& AddController() {
        input();  // the manager listens before the controller's start looks it up
        T& controller = scene().CreateObject("Controller").AddComponent<T>();
        target = &scene().CreateObject("Target");
        controller.targetTransform = target;
        return controller;
    }
    template <typename T> T& AddSwipe() {
        input();
        return scene().CreateObject("Swipe").AddComponent<T>();
    }
    // Down, moves through the points one frame each, up at the last.
    void Drag(std::initializer_list<Vec2> points) {
        const Vec2* p = points.begin();
        Down(0, *p);
        for (++p; p != points.end(); ++p) MoveTo(0, *p);
        Up(0, *(points.end() - 1));
    }

    engine::GameObject* target = nullptr;
};

struct SwipeCase {
    const char* name;
    Vec2 from;
    Vec2 to;
    int heldFrames;  // frames between down and up beyond the first
    SwipeType expected;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }


class SwipeInputControllerTest : public InputControllersTest, public testing::WithParamInterface<SwipeCase> {};

// Each case follows a swipe to the right, so "Right" means the case changed nothing.
TEST_P(SwipeInputControllerTest, QuickStraightSwipeSetsItsDirection) {
    const SwipeCase& c = GetParam();
    Frame();
    auto& swipe = AddSwipe<brenvo_core::SwipeInputController>();
    Frame();
    Down(0, {200, 400});
    Up(0, {700, 400});
    ASSERT_EQ(swipe.Swipe(), SwipeType::Right);

    Down(0, c.from);
    for (int i = 0; i < c.heldFrames; ++i) Frame();
    Up(0, c.to);
    EXPECT_EQ(swipe.Swipe(), c.expected);
    EXPECT_FALSE(swipe.TouchStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeInputControllerTest,
    testing::Values(SwipeCase{"Up", {540, 400}, {540, 700}, 0, SwipeType::Up},
                    SwipeCase{"Down", {540, 700}, {545, 400}, 0, SwipeType::Down},
                    SwipeCase{"Left", {700, 400}, {300, 420}, 0, SwipeType::Left},
                    SwipeCase{"DiagonalChangesNothing", {400, 400}, {600, 600}, 0, SwipeType::Right},
                    SwipeCase{"SlowChangesNothing", {540, 400}, {540, 700}, 6, SwipeType::Right}),
    [](const testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(InputControllersTest, SwerveMovesTheTargetSidewaysAndStopsAtTheBound) {
    auto& swerve = AddController<brenvo_core::HorizontalSwerveInputController>();
    swerve.swerveSpeed = 10;          // 0.2 per move at most
    swerve.minDistanceToMove = 0.001f;  // 100 px: 0.1
    swerve.minSwerveDistance = 5;
    swerve.xBound = 0.25f;
    Frame();

    Down(0, {500, 400});
    MoveTo(0, {600, 400});
    EXPECT_NEAR(target->transform().Position().x, 0.1f, 1e-5f);
    MoveTo(0, {603, 400});  // below the threshold: ignored, but kept towards the next move
    EXPECT_NEAR(target->transform().Position().x, 0.1f, 1e-5f);
    MoveTo(0, {606, 400});
    EXPECT_NEAR(target->transform().Position().x, 0.106f, 1e-5f);
    MoveTo(0, {1080, 400});  // far: one step of at most 0.2, then held at the bound
    EXPECT_NEAR(target->transform().Position().x, 0.25f, 1e-5f);
    MoveTo(0, {300, 400});
    EXPECT_NEAR(target->transform().Position().x, 0.05f, 1e-5f);
    Up(0, {300, 400});
}

TEST_F(InputControllersTest, RotateSwerveTurnsBetweenItsYawLimitsBothWays) {
    auto& rotate = AddController<brenvo_core::HorizontalRotateSwerveInputController>();
    rotate.swerveSpeed = 500;  // 100 px: 1000 degrees, so each move reaches the limit
    rotate.leftYAngle = -30;
    rotate.rightYAngle = 20;
    Frame();
    auto yaw = [this] {
        const float y = target->transform().EulerAngles().y;
        return y > 180 ? y - 360 : y;
    };

    Down(0, {500, 400});
    MoveTo(0, {510, 400});  // the first moves only take hold of the touch
    MoveTo(0, {610, 400});
    EXPECT_NEAR(yaw(), 0, 1e-3f);
    MoveTo(0, {710, 400});
    EXPECT_NEAR(yaw(), 20, 1e-3f);
    MoveTo(0, {410, 400});
    EXPECT_NEAR(yaw(), -30, 1e-3f);
    MoveTo(0, {510, 400});  // back right from the left limit
    EXPECT_NEAR(yaw(), 20, 1e-3f);
    Up(0, {510, 400});
    EXPECT_FALSE(rotate.TouchStarted());

    rotate.CanRotate = false;
    Drag({{500, 400}, {400, 400}, {300, 400}});
    EXPECT_NEAR(yaw(), 20, 1e-3f);
}

}  // namespace
