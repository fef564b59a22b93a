// The world frame, rounding, the camera's rays and sphere casts.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/MathUtil.h"
#include "engine/Physics.h"

using namespace engine;

namespace {

// Compares each axis on its own with an absolute tolerance, so a failure names the axis that is
// off. The default suits unit directions; angles in degrees need a looser one.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Fixes the turning sense that the other tests lean on: a positive yaw swings forward towards
// right, seen from above.
TEST(WorldFrame, YawTurnsNorthTowardsEast) {
    ExpectNear(YawRotation(90) * kForward, kRight);
    ExpectNear(YawRotation(-90) * kForward, -kRight);
    ExpectNear(YawRotation(180) * kRight, -kRight);
    ExpectNear(EulerToQuat({90, 0, 0}) * kForward, -kUp);  // pitch +90 looks down
}

TEST(WorldFrame, EulerYawReadsBackInZeroTo360) {
    struct Case {
        float yaw, readBack;
    };
    // The result has to lie in the half-open range 0 to 360: -60 + 360 = 300 and 420 - 360 = 60.
    // The last two cases sit on the seam: -0.0001 must read as 0, not 359.9999, while -0.01 is
    // large enough to stay 359.99.
    for (Case c : {Case{0, 0}, Case{-60, 300}, Case{-300, 60}, Case{90, 90}, Case{360, 0}, Case{420, 60},
                   Case{-0.0001f, 0}, Case{-0.01f, 359.99f}}) {
        const Vec3 e = QuatToEuler(YawRotation(c.yaw));
        EXPECT_NEAR(e.y, c.readBack, 1e-3f) << c.yaw;
        EXPECT_GE(e.y, 0.0f);
        EXPECT_LT(e.y, 360.0f);
        EXPECT_NEAR(e.x, 0.0f, 1e-3f);
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
    }
}

TEST(WorldFrame, EulerAnglesRoundTrip) {
    // The angles are compared as numbers, not as rotations, so the inputs must already be in the
    // form QuatToEuler returns. A roll of 350 coming back as -10 would fail, though it is the same
    // rotation.
    for (Vec3 e : {Vec3(30, 45, 10), Vec3(80, 300, 0), Vec3(10, 170, 350)}) {
        const Vec3 back = QuatToEuler(EulerToQuat(e));
        ExpectNear(back, e, 1e-2f);
    }
}

TEST(Rounding, HalfwayGoesToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    // Ties are what matter here: 0.5 and 2.5 go down to 0 and 2, while 1.5 and 3.5 go up to 2 and
    // 4. std::round would give 1 and 3 for the first two.
    for (Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{-1.5, -2},
                   Case{-2.5, -2}, Case{0.49, 0}, Case{0.51, 1}, Case{-0.51, -1}, Case{7.0, 7}})
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(WorldFrame, WrapDegreesAndRotateTowards) {
    EXPECT_FLOAT_EQ(WrapDegrees(-60), 300);
    EXPECT_FLOAT_EQ(WrapDegrees(720), 0);
    EXPECT_FLOAT_EQ(WrapDegrees(359.5f), 359.5f);
    // The short way from 350 to 30 is 40 degrees through north, so 20 degrees of it ends at 10.
    // Turning the long way would end at 330.
    const Quat halfway = RotateTowards(YawRotation(350), YawRotation(30), 20);
    EXPECT_NEAR(QuatToEuler(halfway).y, 10.0f, 1e-2f);
    // The step of 45 is larger than the 30 degree gap, so the turn must stop at the target and not
    // overshoot.
    const Quat arrived = RotateTowards(YawRotation(0), YawRotation(30), 45);
    EXPECT_NEAR(QuatToEuler(arrived).y, 30.0f, 1e-2f);
}

class Picking : public enginetest::EngineFixture {
protected:
    // A camera high above the board looking straight down, north at the top of the screen.
    Camera& TopDownCamera() {
        GameObject& o = scene().CreateObject("camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(Vec3(0, 20, 0));
        o.transform().SetEulerAngles(Vec3(90, 0, 0));
        return o.AddComponent<Camera>();
    }
    // Leaves the collider's shape at its defaults; callers set radius or size on the returned
    // component before casting.
    template <typename C> C& AddCollider(const std::string& name, const Vec3& at, int layer) {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        o.SetLayer(layer);
        return o.AddComponent<C>();
    }
};

TEST_F(Picking, CentreRayGoesAlongForward) {
    GameObject& o = scene().CreateObject("camera");
    o.transform().SetPosition(Vec3(3, 8, -4));
    o.transform().SetEulerAngles(Vec3(50, 30, 0));
    Camera& cam = o.AddComponent<Camera>();
    const Screen& s = engine.GetScreen();
    const Ray ray = cam.ScreenPointToRay(Vec2(s.width / 2.0f, s.height / 2.0f));
    ExpectNear(ray.direction, o.transform().Forward());
    // With a unit direction, the length of this cross product is the distance from the camera to
    // the ray's line. The origin may therefore lie anywhere along the view axis, not just at the
    // camera itself.
    EXPECT_NEAR(glm::length(glm::cross(ray.origin - o.transform().Position(), ray.direction)), 0.0f, 1e-3f);
}

TEST_F(Picking, ScreenRightIsEastAndTopIsNorthLookingDown) {
    Camera& cam = TopDownCamera();
    EXPECT_EQ(Camera::Main(), &cam);
    const Screen& s = engine.GetScreen();
    // Screen y grows upwards, so 0.9 of the height is near the top edge.
    const Ray right = cam.ScreenPointToRay(Vec2(s.width * 0.9f, s.height / 2.0f));
    const Ray top = cam.ScreenPointToRay(Vec2(s.width / 2.0f, s.height * 0.9f));
    EXPECT_GT(right.direction.x, 0.1f);
    EXPECT_GT(top.direction.z, 0.1f);
    const Vec3 screen = cam.WorldToScreenPoint(Vec3(2, 0, 0));
    EXPECT_GT(screen.x, s.width / 2.0f);
    // The z of a screen point is the depth along the view: the camera is at height 20 and the
    // point at 0.
    EXPECT_NEAR(screen.z, 20.0f, 1e-3f);
}

TEST_F(Picking, SphereCastHitsTheNearestColliderOnTheMask) {
    const int boardLayer = 3, uiLayer = 5;
    auto& far = AddCollider<SphereCollider>("far", Vec3(0, 0, 10), boardLayer);
    auto& box = AddCollider<BoxCollider>("box", Vec3(0, 0, 6), boardLayer);
    auto& near = AddCollider<SphereCollider>("near", Vec3(0, 0, 3), uiLayer);
    far.radius = 1;
    box.size = Vec3(2, 2, 2);
    near.radius = 1;
    const Ray ray{Vec3(0, 0, 0), kForward};

    auto hit = Physics::SphereCast(ray, 0.25f, 100, LayerBit(boardLayer) | LayerBit(uiLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    EXPECT_NEAR(hit->distance, 3 - 1 - 0.25f, 1e-4f);
    // The reported point is the centre of the moving sphere at the moment of touch, z = 1.75, not
    // the contact on the collider's surface at z = 2.
    ExpectNear(hit->point, Vec3(0, 0, 1.75f));

    // Without the UI layer's bit the nearest sphere is passed through, and the box's front face at
    // z = 5 stops the cast at 4.75.
    hit = Physics::SphereCast(ray, 0.25f, 100, LayerBit(boardLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_NEAR(hit->distance, 6 - 1 - 0.25f, 1e-4f);

    box.gameObject().SetActive(false);
    hit = Physics::SphereCast(ray, 0.25f, 100, LayerBit(boardLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &far);

    // Only the far sphere is left on this layer, and it would be touched at 10 - 1 - 0.25 = 8.75,
    // past the limit of 5.
    EXPECT_FALSE(Physics::SphereCast(ray, 0.25f, 5, LayerBit(boardLayer)));  // beyond maxDistance
    EXPECT_FALSE(Physics::SphereCast(ray, 0.25f, 100, LayerBit(7)));
    EXPECT_FALSE(Physics::SphereCast(Ray{Vec3(0, 0, 0), -kForward}, 0.25f, 100));  // behind the origin
}

TEST_F(Picking, SphereCastRadiusWidensTheTouch) {
    auto& s = AddCollider<SphereCollider>("s", Vec3(1.2f, 0, 5), 0);
    s.radius = 0.5f;
    auto& b = AddCollider<BoxCollider>("b", Vec3(-1.2f, 0, 5), 1);
    b.size = Vec3(1, 1, 1);
    const Ray ray{Vec3(0, 0, 0), kForward};
    // Both colliders leave a gap of 1.2 - 0.5 = 0.7 to the ray's line. A thin ray misses them, a
    // radius of 0.8 bridges the gap and 0.6 does not.
    EXPECT_FALSE(Physics::Raycast(ray, 100));
    EXPECT_TRUE(Physics::SphereCast(ray, 0.8f, 100, LayerBit(0)));
    EXPECT_TRUE(Physics::SphereCast(ray, 0.8f, 100, LayerBit(1)));
    EXPECT_FALSE(Physics::SphereCast(ray, 0.6f, 100, LayerBit(1)));
}

TEST_F(Picking, DestroyedAndOutOfRangeLayerCollidersAreNeverHit) {
    auto& s = AddCollider<SphereCollider>("s", Vec3(0, 0, 5), 0);
    const Ray ray{Vec3(0, 0, 0), kForward};
    Destroy(s.gameObject());
    // The object is still waiting for the end of the frame here, yet casts must already ignore it.
    // The second check, after Frame(), covers the time when it is really gone.
    EXPECT_FALSE(Physics::Raycast(ray, 100));
    Frame();
    EXPECT_FALSE(Physics::Raycast(ray, 100));
    AddCollider<SphereCollider>("odd layer", Vec3(0, 0, 5), 40);
    EXPECT_FALSE(Physics::Raycast(ray, 100));
}

}  // namespace
