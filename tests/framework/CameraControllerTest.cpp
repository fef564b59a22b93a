// The board camera driven by engine finger records through the input
// manager: the drag threshold, the pan bounds, pinch zoom between its
// limits, and the sky colour.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InputFixture.h"
#include "board/ColorGradientChanger.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "board/CameraController.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/PublisherExtension.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using frameworktest::kOnBoard;
using frameworktest::kOnButton;

// A rig as the scene has it: pivot, the main camera under it, and the two
// zoom limits under the pivot, 5 units apart along the camera's line.
// One pixel of drag asks for 0.01 units; a move goes 0.5 units at most.
class CameraControllerTest : public frameworktest::InputFixture {
protected:
    CameraControllerTest() {
        input();
        pivot = &scene().CreateObject("Pivot");
        pivot->transform().SetPosition({0, 0, -6});
        camera = &scene().CreateObject("Main Camera", &pivot->transform());
        camera->SetTag("MainCamera");
        camera->transform().SetLocalPosition({0, 8, -4});
        camera->AddComponent<engine::Camera>();
        zoomIn = &scene().CreateObject("ZoomIn", &pivot->transform());
        zoomIn->transform().SetLocalPosition({0, 6, -3});
        zoomOut = &scene().CreateObject("ZoomOut", &pivot->transform());
        zoomOut->transform().SetLocalPosition({0, 10, -6});

        scene().BeginConstruction();  // editor values are in place before it wakes
        controller = &scene().CreateObject("CameraController").AddComponent<game::CameraController>();
        controller->targetTransform = pivot;
        controller->controlledCamera = camera;
        controller->controlledCameraZoomInBound = zoomIn;
        controller->controlledCameraZoomOutBound = zoomOut;
        controller->swerveSpeed = 25;
        controller->minDistanceToMove = 0.01f;
        controller->minSwerveDistance = 10;
        // The bounds once the start tile at the origin has widened them.
        controller->NegativeXBound = -3;
        controller->PositiveXBound = 3;
        controller->NegativeZBound = -10;
        controller->PositiveZBound = -4;
        scene().EndConstruction();
        Frame();
    }

    Vec3 PivotAt() const { return pivot->transform().Position(); }

    engine::GameObject* pivot = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* zoomIn = nullptr;
    engine::GameObject* zoomOut = nullptr;
    game::CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, ShortMovesAddUpUntilTheyPassTheThreshold) {
    Down(0, kOnBoard);
    EXPECT_TRUE(controller->TouchStarted());
    MoveTo(0, {546, 400});
    MoveTo(0, {549, 400});
    EXPECT_EQ(PivotAt(), Vec3(0, 0, -6));
    EXPECT_FALSE(controller->IsSliding());

    MoveTo(0, {552, 400});  // 12 px from where the drag began
    EXPECT_TRUE(controller->IsSliding());
    EXPECT_NEAR(PivotAt().x, -0.12f, 1e-5f) << "finger right, pivot left";
    EXPECT_EQ(PivotAt().z, -6);

    Up(0, {552, 400});
    EXPECT_FALSE(controller->IsSliding());
    EXPECT_FALSE(controller->TouchStarted());
}

TEST_F(CameraControllerTest, ThresholdScalesWithTheScreenWidth) {
    // Half the reference width: every pixel counts double, and so does the threshold.
    engine.GetScreen() = engine::Screen{540, 960, 160};
    scene().BeginConstruction();
    auto& narrow = scene().CreateObject("Narrow").AddComponent<game::CameraController>();
    narrow.minSwerveDistance = 10;
    scene().EndConstruction();

    EXPECT_EQ(narrow.ResolutionMultiplier(), 2);
    EXPECT_EQ(narrow.minSwerveDistance, 20);
}

TEST_F(CameraControllerTest, FingerUpTheScreenMovesThePivotSouthWithinOneStep) {
    Down(0, kOnBoard);
    MoveTo(0, {540, 500});  // asks for 1 unit: one move goes 0.5 at most
    EXPECT_NEAR(PivotAt().z, -6.5f, 1e-5f);
    MoveTo(0, {540, 450});
    EXPECT_NEAR(PivotAt().z, -6.0f, 1e-5f);
    Up(0, {540, 450});
}

TEST_F(CameraControllerTest, RemoteFeelValuesOverrideTheSceneValues) {
    brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Parse(
        R"({"v1_min_distance_to_move": 0.002, "v1_swerve_speed": 5})", "test"));

    Down(0, kOnBoard);
    MoveTo(0, {600, 400});  // 60 px at 0.002: 0.12, under the 0.1 step of speed 5
    EXPECT_NEAR(PivotAt().x, -0.1f, 1e-5f);
    MoveTo(0, {630, 400});
    EXPECT_NEAR(PivotAt().x, -0.16f, 1e-5f);
    Up(0, {630, 400});
}

struct BoundCase {
    const char* name;
    Vec3 start;       // already past one bound
    Vec2 outward;     // a finger move that would take it further out
    Vec3 backStep;    // what the opposite move does
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }


class CameraBoundsTest : public CameraControllerTest, public testing::WithParamInterface<BoundCase> {};

TEST_P(CameraBoundsTest, PastABoundOnlyTheWayBackMoves) {
    const BoundCase& c = GetParam();
    pivot->transform().SetPosition(c.start);

    Down(0, kOnBoard);
    MoveTo(0, kOnBoard + c.outward);
    EXPECT_EQ(PivotAt(), c.start);
    EXPECT_TRUE(controller->IsSliding()) << "the drag counts even where the bound holds the pivot";

    MoveTo(0, kOnBoard);
    const Vec3 moved = PivotAt() - c.start;
    EXPECT_NEAR(moved.x, c.backStep.x, 1e-5f);
    EXPECT_NEAR(moved.z, c.backStep.z, 1e-5f);
    Up(0, kOnBoard);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraBoundsTest,
                         testing::Values(BoundCase{"PastPositiveX", {3.2f, 0, -6}, {-20, 0}, {-0.2f, 0, 0}},
                                         BoundCase{"PastNegativeX", {-3.2f, 0, -6}, {20, 0}, {0.2f, 0, 0}},
                                         BoundCase{"PastPositiveZ", {0, 0, -3.8f}, {0, -20}, {0, 0, -0.2f}},
                                         BoundCase{"PastNegativeZ", {0, 0, -10.2f}, {0, 20}, {0, 0, 0.2f}}),
                         [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

TEST_F(CameraControllerTest, WidenedBoundLetsThePivotOnAndItStepsPastByOneMoveAtMost) {
    pivot->transform().SetPosition({3, 0, -6});
    controller->PositiveXBound = 9;  // a tile placed at x = 6

    Down(0, {1000, 400});
    for (int i = 1; i <= 40; ++i) MoveTo(0, {1000 - 20.0f * static_cast<float>(i), 400});  // 0.2 east each
    EXPECT_GT(PivotAt().x, 9);
    EXPECT_LE(PivotAt().x, 9.2f + 1e-4f);
    Up(0, {200, 400});
}

TEST_F(CameraControllerTest, DragFromAButtonDoesNotStartButStillPans) {
    Tap(kOnBoard);  // an earlier touch, so the manager passes moves on

    Down(0, kOnButton);
    EXPECT_FALSE(controller->TouchStarted());
    MoveTo(0, {540, 700});  // off the button: pans from the last drag's point
    MoveTo(0, {600, 700});
    EXPECT_FALSE(controller->TouchStarted());
    EXPECT_TRUE(controller->IsSliding());
    EXPECT_LT(PivotAt().x, 0);
    Up(0, {600, 700});
}

TEST_F(CameraControllerTest, DisabledControllerIgnoresOneFingerInput) {
    controller->DisableInput = true;
    Down(0, kOnBoard);
    MoveTo(0, {700, 400});
    EXPECT_FALSE(controller->TouchStarted());
    EXPECT_EQ(PivotAt(), Vec3(0, 0, -6));
    Up(0, {700, 400});
}

// Zoom: the camera starts at the limit distance 5 from the near limit.
class CameraZoomTest : public CameraControllerTest {
protected:
    CameraZoomTest() {
        camera->transform().SetLocalPosition(zoomOut->transform().LocalPosition());
        scene().BeginConstruction();
        zoom = &scene().CreateObject("Zoom").AddComponent<game::CameraController>();
        zoom->controlledCamera = camera;
        zoom->controlledCameraZoomInBound = zoomIn;
        zoom->controlledCameraZoomOutBound = zoomOut;
        scene().EndConstruction();
        controller->SetEnabled(false);  // one controller on the camera
        Frame();
        Down(0, {400, 900});
        Down(1, {700, 900});  // 300 apart: the first sample
    }
    float Magnitude() const { return zoom->CurrentMagnitude(); }
    Vec3 CameraLocal() const { return camera->transform().LocalPosition(); }
    game::CameraController* zoom = nullptr;
};

TEST_F(CameraZoomTest, SpreadingMovesInAndPinchingMovesOut) {
    ASSERT_FLOAT_EQ(zoom->DefaultMagnitude(), 5);
    MoveTo(1, {730, 900});  // 300 to 330: 0.02 + 30 / 30
    EXPECT_NEAR(Magnitude(), 5 - 1.02f, 1e-5f);
    // Along the line from the near limit (0, 6, -3) towards the far one (0, 10, -6).
    EXPECT_NEAR(CameraLocal().y, 6 + 0.8f * Magnitude(), 1e-4f);
    EXPECT_NEAR(CameraLocal().z, -3 - 0.6f * Magnitude(), 1e-4f);

    MoveTo(1, {715, 900});  // 330 to 315: out again by 0.02 + 0.5
    EXPECT_NEAR(Magnitude(), 5 - 1.02f + 0.52f, 1e-5f);
}

TEST_F(CameraZoomTest, ZoomStaysBetweenTheLimits) {
    MoveTo(1, {1080, 900});  // far apart: all the way in
    EXPECT_EQ(Magnitude(), 0);
    EXPECT_EQ(CameraLocal(), zoomIn->transform().LocalPosition());
    MoveTo(0, {300, 900});
    EXPECT_EQ(Magnitude(), 0) << "not past the near limit";

    MoveTo(1, {410, 900});  // together: all the way out
    EXPECT_EQ(Magnitude(), 5);
    EXPECT_LT(glm::distance(CameraLocal(), zoomOut->transform().LocalPosition()), 1e-5f);
}

TEST_F(CameraZoomTest, MissingLimitIgnoresTwoFingers) {
    engine::Destroy(*zoomOut);
    Frame();
    const Vec3 before = CameraLocal();
    MoveTo(1, {800, 900});
    EXPECT_EQ(CameraLocal(), before);
    EXPECT_EQ(zoom->GetDoubleTouchEventArgs(), nullptr);
}

TEST_F(CameraControllerTest, SkyTakesTheGradientColourAtTheCamera) {
    const engine::Color before = camera->GetComponent<engine::Camera>()->backgroundColor;
    Frame();
    EXPECT_EQ(camera->GetComponent<engine::Camera>()->backgroundColor, before) << "no colour source: left alone";

    brenvo_core::Singleton::RemoveAll();
    auto& colors = scene().CreateObject("Colors").AddComponent<game::board::ColorGradientChanger>();
    colors.cameraGradient2 = engine::Gradient({{engine::Color(1, 0, 0), 0}, {engine::Color(0, 0, 1), 1}});
    scene().BeginConstruction();
    auto& sky = scene().CreateObject("Sky").AddComponent<game::CameraController>();
    sky.controlledCamera = camera;
    scene().EndConstruction();
    Frame();  // starts: looks the colour source up
    Frame();
    EXPECT_EQ(camera->GetComponent<engine::Camera>()->backgroundColor,
              colors.GiveCameraGradientValue(camera->transform().Position()));
}

}  // namespace
