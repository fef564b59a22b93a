// The world frame, rounding, the camera's rays and sphere casts, and what the cameras show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/MathUtil.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sight.h"

using namespace engine;

namespace {

// Pins down the engine's geometry, from plain angle and rounding helpers up to scenes with cameras
// and colliders. The helper tests compare against values worked out by hand. The Picking tests
// build their objects in the fixture's empty scene and step frames themselves, because some
// changes must show at once and others after a frame. The two longest check a shortcut against a
// plain recomputation: sphere casts against a walk over the colliders, and the kept camera views
// against the cameras themselves.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Fixes the signs the other tests rely on: positive yaw turns forward to the right, and positive
// pitch tips it down. A flipped sign in either conversion fails here first.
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
    // Just below zero is the delicate case: -0.0001 has to read as about 0, since 359.9999 would
    // miss the expected value by almost a full turn, while -0.01 is far enough away to stay
    // 359.99.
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

// Several Euler triples can describe one rotation, so the samples keep pitch below 90 and the
// other angles within 0 to 360; outside that a correct conversion may return a different triple.
TEST(WorldFrame, EulerAnglesRoundTrip) {
    for (Vec3 e : {Vec3(30, 45, 10), Vec3(80, 300, 0), Vec3(10, 170, 350)}) {
        const Vec3 back = QuatToEuler(EulerToQuat(e));
        ExpectNear(back, e, 1e-2f);
    }
}

// Halves are exact in binary, so these are true ties: 2.5 gives 2 where adding a half and cutting
// off would give 3. 0.49 and 0.51 show that the even rule applies to ties alone.
TEST(Rounding, HalfwayGoesToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    for (Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{-1.5, -2},
                   Case{-2.5, -2}, Case{0.49, 0}, Case{0.51, 1}, Case{-0.51, -1}, Case{7.0, 7}})
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(WorldFrame, WrapDegreesAndRotateTowards) {
    EXPECT_FLOAT_EQ(WrapDegrees(-60), 300);
    EXPECT_FLOAT_EQ(WrapDegrees(720), 0);
    EXPECT_FLOAT_EQ(WrapDegrees(359.5f), 359.5f);
    // From 350 to 30 the short way is 40 degrees through north, so a step of 20 ends at 10. Going
    // the long way round would end at 330.
    const Quat halfway = RotateTowards(YawRotation(350), YawRotation(30), 20);
    EXPECT_NEAR(QuatToEuler(halfway).y, 10.0f, 1e-2f);
    // The step of 45 is larger than the 30 degrees left, so the turn stops at the target and does
    // not overshoot.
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
        // Pitch 90 points the view down and leaves the camera's own up pointing north, which is
        // why north is at the top.
        o.transform().SetEulerAngles(Vec3(90, 0, 0));
        return o.AddComponent<Camera>();
    }
    template <typename C> C& AddCollider(const std::string& name, const Vec3& at, int layer) {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        // The layer and position are in place before the collider is added; its shape is left to
        // the caller, who sets radius or size on the returned reference.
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
    // The cross product with a unit direction is the distance from the camera's axis, so the ray
    // may start anywhere along that axis, not just at the camera's position.
    EXPECT_NEAR(glm::length(glm::cross(ray.origin - o.transform().Position(), ray.direction)), 0.0f, 1e-3f);
}

TEST_F(Picking, ScreenRightIsEastAndTopIsNorthLookingDown) {
    Camera& cam = TopDownCamera();
    EXPECT_EQ(Camera::Main(), &cam);
    const Screen& s = engine.GetScreen();
    const Ray right = cam.ScreenPointToRay(Vec2(s.width * 0.9f, s.height / 2.0f));
    // Screen y grows upwards here: 0.9 of the height is near the top edge.
    const Ray top = cam.ScreenPointToRay(Vec2(s.width / 2.0f, s.height * 0.9f));
    EXPECT_GT(right.direction.x, 0.1f);
    EXPECT_GT(top.direction.z, 0.1f);
    const Vec3 screen = cam.WorldToScreenPoint(Vec3(2, 0, 0));
    EXPECT_GT(screen.x, s.width / 2.0f);
    // The z of a screen point is its depth along the view: the camera is 20 up and the point lies
    // at height 0.
    EXPECT_NEAR(screen.z, 20.0f, 1e-3f);
}

// The three stand in a row along the ray, with their near surfaces at 2, 5 and 9. They are added
// far to near, so taking the first one registered would give the wrong answer.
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
    // The distance is how far the sphere's centre travels before it touches: centre at 3, less the
    // collider's radius 1, less the cast radius 0.25, gives 1.75.
    EXPECT_NEAR(hit->distance, 3 - 1 - 0.25f, 1e-4f);
    // The reported point is that centre, not the contact on the surface, which is at z 2.
    ExpectNear(hit->point, Vec3(0, 0, 1.75f));

    hit = Physics::SphereCast(ray, 0.25f, 100, LayerBit(boardLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_NEAR(hit->distance, 6 - 1 - 0.25f, 1e-4f);

    // No frame runs before the next cast, so switching an object off has to count immediately.
    box.gameObject().SetActive(false);
    hit = Physics::SphereCast(ray, 0.25f, 100, LayerBit(boardLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &far);

    // The far sphere would be touched at 10 - 1 - 0.25 = 8.75, past the limit of 5.
    EXPECT_FALSE(Physics::SphereCast(ray, 0.25f, 5, LayerBit(boardLayer)));  // beyond maxDistance
    EXPECT_FALSE(Physics::SphereCast(ray, 0.25f, 100, LayerBit(7)));
    EXPECT_FALSE(Physics::SphereCast(Ray{Vec3(0, 0, 0), -kForward}, 0.25f, 100));  // behind the origin
}

// Both shapes start 0.7 to the side of the ray: the sphere at 1.2 - 0.5, the box at 1.2 less half
// its size. A radius of 0.8 therefore touches and 0.6 does not. Separate layers let each be asked
// about alone.
TEST_F(Picking, SphereCastRadiusWidensTheTouch) {
    auto& s = AddCollider<SphereCollider>("s", Vec3(1.2f, 0, 5), 0);
    s.radius = 0.5f;
    auto& b = AddCollider<BoxCollider>("b", Vec3(-1.2f, 0, 5), 1);
    b.size = Vec3(1, 1, 1);
    const Ray ray{Vec3(0, 0, 0), kForward};
    EXPECT_FALSE(Physics::Raycast(ray, 100));
    EXPECT_TRUE(Physics::SphereCast(ray, 0.8f, 100, LayerBit(0)));
    EXPECT_TRUE(Physics::SphereCast(ray, 0.8f, 100, LayerBit(1)));
    EXPECT_FALSE(Physics::SphereCast(ray, 0.6f, 100, LayerBit(1)));
}

TEST_F(Picking, DestroyedAndOutOfRangeLayerCollidersAreNeverHit) {
    auto& s = AddCollider<SphereCollider>("s", Vec3(0, 0, 5), 0);
    const Ray ray{Vec3(0, 0, 0), kForward};
    // Destroy leaves the object in place until a frame has run, yet casts must pass it by from
    // this moment. The same cast is repeated after the frame, when it is gone.
    Destroy(s.gameObject());
    EXPECT_FALSE(Physics::Raycast(ray, 100));
    Frame();
    EXPECT_FALSE(Physics::Raycast(ray, 100));
    // No mask is passed, and still a collider on layer 40 must not be found.
    AddCollider<SphereCollider>("odd layer", Vec3(0, 0, 5), 40);
    EXPECT_FALSE(Physics::Raycast(ray, 100));
}

// The cast reads only the colliders its scene's grid lists near the ray: it
// must choose what a test of every collider in every scene chooses (the
// nearest; among equals the first scene's, then the first registered), also
// after colliders move, change shape, switch off or die, and for casts too wide
// for the grid. Copies of a collider make exact ties.
std::optional<RaycastHit> NearestOfAll(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    std::optional<RaycastHit> best;
    for (Scene* scene : Engine::Current().Scenes().LoadedScenes())
        for (Collider* c : scene->Colliders()) {
            // A collider waiting to be destroyed is still listed by its scene, so it has to be
            // left out here.
            if (c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
            if ((LayerBit(c->gameObject().Layer()) & mask) == 0) continue;
            const auto d = c->SphereCast(ray, radius, maxDistance);
            if (d && (!best || *d < best->distance)) best = RaycastHit{c, *d, ray.At(*d)};
        }
    return best;
}

TEST_F(Picking, SphereCastChoosesWhatAWalkOfEveryColliderChooses) {
    // The fixed seed repeats the same scene and rays on every run. All draws share one sequence,
    // so adding or removing one changes everything after it.
    Random random(7);
    auto point = [&](float spread) {
        return Vec3(random.Range(-spread, spread), random.Range(-1.0f, 1.0f), random.Range(-spread, spread));
    };
    GameObject& parent = scene().CreateObject("parent");
    std::vector<Collider*> colliders;
    for (int i = 0; i < 120; ++i) {
        // The upper bound of an integer Range is left out, as the indexing by Range(0, size) below
        // needs. About one collider in four thus hangs under the parent and moves with it later.
        Transform* under = random.Range(0, 4) == 0 ? &parent.transform() : nullptr;
        GameObject& o = scene().CreateObject("c" + std::to_string(i), under);
        o.transform().SetPosition(point(8));
        o.transform().SetLocalRotation(EulerToQuat(Vec3(random.Range(0, 360), random.Range(0, 360), 0)));
        o.transform().SetLocalScale(Vec3(random.Range(0.5f, 2.0f)));
        o.SetLayer(random.Range(0, 3));
        if (random.Range(0, 2) == 0) {
            auto& s = o.AddComponent<SphereCollider>();
            s.radius = random.Range(0.05f, 1.0f);
            colliders.push_back(&s);
        } else {
            auto& b = o.AddComponent<BoxCollider>();
            b.size = Vec3(random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f), random.Range(0.1f, 2.0f));
            // The offset centre puts the box away from its object's position, so a cell chosen
            // from the position alone could miss it.
            b.center = point(0.3f);
            colliders.push_back(&b);
        }
    }
    // Exact ties: a copy of a sphere at the same place, registered later.
    std::vector<SphereCollider*> copied;
    for (int i = 0; i < 10; ++i) {
        // Boxes give null and are skipped, so there may be fewer than ten copies.
        auto* original = dynamic_cast<SphereCollider*>(colliders[i * 7]);
        if (!original) continue;
        GameObject& o = scene().CreateObject("copy" + std::to_string(i));
        o.transform().SetPosition(original->transform().Position());
        // The copy has no parent, so it takes the original's world scale as its local one to come
        // out the same size.
        o.transform().SetLocalScale(original->transform().LossyScale());
        o.SetLayer(original->gameObject().Layer());
        o.AddComponent<SphereCollider>().radius = original->radius.Get();
        // Despite its name the list holds the originals, not the copies; they are the ones set
        // again below.
        copied.push_back(original);
    }

    int hits = 0;
    auto compareCasts = [&](const char* stage) {
        for (float radius : {0.0f, 0.1f, 0.15f, 0.6f}) {
            for (int r = 0; r < 150; ++r) {
                // Origins lie between 1 and 21 up, while the colliders are placed within 1 of
                // height 0, so most rays come down on them from above.
                const Vec3 origin = point(12) + Vec3(0, random.Range(2.0f, 20.0f), 0);
                // Half the rays aim at a collider's centre, the others anywhere.
                const int aim = random.Range(0, static_cast<int>(colliders.size()));
                const Vec3 target = r % 2 ? colliders[aim]->transform().Position() : point(10);
                const Ray ray{origin, glm::normalize(target - origin)};
                // Every fifth ray gets a short reach of 1 to 15, so that some casts end before
                // what they would otherwise hit.
                const float maxDistance = r % 5 == 0 ? random.Range(1.0f, 15.0f) : 1000.0f;
                const LayerMask mask = r % 3 == 0 ? kAllLayers : LayerBit(random.Range(0, 3));
                const auto fast = Physics::SphereCast(ray, radius, maxDistance, mask);
                const auto walk = NearestOfAll(ray, radius, maxDistance, mask);
                // A failed ASSERT inside a lambda leaves just the lambda: this stage ends before
                // an empty result is read, and the later stages still run.
                ASSERT_EQ(fast.has_value(), walk.has_value()) << stage << " radius " << radius << " ray " << r;
                if (!walk) continue;
                ++hits;
                EXPECT_EQ(fast->collider, walk->collider) << stage << " radius " << radius << " ray " << r;
                // Compared without tolerance: the grid may narrow down which colliders are tried
                // but must not alter the distance found.
                EXPECT_EQ(fast->distance, walk->distance) << stage << " radius " << radius << " ray " << r;
            }
        }
    };
    compareCasts("placed");
    // Set again, the originals are listed again in their cells, after their copies.
    for (SphereCollider* s : copied) s->radius = s->radius.Get();
    // The walk still goes by order of registration, so a tie has to stay with the original
    // although its copy now comes first in the cell.
    compareCasts("relisted");

    // Moved one by one and with their parent, reshaped, switched off, destroyed.
    for (size_t i = 0; i < colliders.size(); i += 3) colliders[i]->transform().SetPosition(point(8));
    // Only the parent is touched here; its children must be found at their new places without any
    // call on them.
    parent.transform().SetPosition(Vec3(1.5f, 0.25f, -2));
    parent.transform().SetLocalRotation(YawRotation(40));
    for (size_t i = 1; i < colliders.size(); i += 5) {
        // Radii now reach 3 and box sides 4, where they began at up to 1 and 2, so some shapes
        // spread well beyond their former cells.
        if (auto* s = dynamic_cast<SphereCollider*>(colliders[i])) s->radius = random.Range(0.05f, 3.0f);
        if (auto* b = dynamic_cast<BoxCollider*>(colliders[i])) b->size = Vec3(random.Range(0.1f, 4.0f));
    }
    for (size_t i = 2; i < colliders.size(); i += 9) colliders[i]->gameObject().SetActive(false);
    // Switching off the component is a separate path from switching off its object above; either
    // must hide the collider.
    for (size_t i = 4; i < colliders.size(); i += 11) colliders[i]->SetEnabled(false);
    compareCasts("changed");
    std::vector<Collider*> living;
    for (size_t i = 0; i < colliders.size(); ++i)
        if (i % 13 == 5) Destroy(colliders[i]->gameObject());
        else living.push_back(colliders[i]);
    // The frame below frees the destroyed colliders, and aiming at one afterwards would read
    // through a dangling pointer.
    colliders = living;  // the rays aim only at these
    compareCasts("dying");
    Frame();
    compareCasts("after the frame");
    // Five stages of 4 radii and 150 rays make 3000 casts, so more than a third must hit
    // something.
    EXPECT_GT(hits, 1000);  // the rays reach colliders: the comparison is not of misses
}

// The views are kept between frames; each change a camera can go through
// (its pose, or a parent's; its form; the screen; cameras that come, go or
// hide) gives the views made afresh from the cameras, and a frame with no
// change keeps them.
TEST_F(Picking, SightsViewsFollowEveryChangeOfTheCameras) {
    GameObject& rig = scene().CreateObject("rig");
    Camera& main = TopDownCamera();
    // Under the rig the camera can move without its own local pose changing, which the steps on
    // its parent rely on.
    main.transform().SetParent(&rig.transform());
    GameObject& overlayObject = scene().CreateObject("overlay");
    overlayObject.transform().SetPosition(Vec3(100, 5, 0));
    overlayObject.transform().SetEulerAngles(Vec3(90, 0, 0));
    Camera& overlay = overlayObject.AddComponent<Camera>();
    overlay.overlay = true;
    overlay.orthographic = true;
    overlay.depth = 2;
    Camera* below = nullptr;  // an overlay of lower depth, made by a step
    // Builds the expected list afresh, main camera first and then the overlays in the order
    // Camera::Overlays() gives, and compares it with the kept views place by place.
    auto expectFresh = [&](const std::string& what) {
        std::vector<const Camera*> cameras;
        // Main() can be null once the last step has destroyed the tagged camera; the list then
        // holds overlays alone.
        if (const Camera* m = Camera::Main()) cameras.push_back(m);
        for (const Camera* o : Camera::Overlays()) cameras.push_back(o);
        const std::vector<Sight::View>& views = engine.Sight().Views();
        // Stops before the loop, which would index past the end of the cameras if there were more
        // views.
        ASSERT_EQ(views.size(), cameras.size()) << what;
        for (size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i].viewProjection, cameras[i]->ShownViewProjection()) << what << " view " << i;
            EXPECT_EQ(views[i].pixelsPerUnit, cameras[i]->PixelsPerUnit(cameras[i]->ShownHeight())) << what << " view " << i;
        }
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps run in order and build on one another: the overlay hidden near the end stays
    // hidden for the last step. The parent moves twice in a row to show that a second change of
    // the same kind is noticed too.
    const Step steps[] = {
        {"the main camera moves", [&] { main.transform().SetLocalPosition(Vec3(1, 20, 2)); }},
        {"its parent moves", [&] { rig.transform().SetPosition(Vec3(5, 0, 0)); }},
        {"its parent moves again", [&] { rig.transform().SetPosition(Vec3(6, 0, 1)); }},
        {"its parent turns", [&] { rig.transform().SetEulerAngles(Vec3(0, 30, 0)); }},
        {"its field of view", [&] { main.fieldOfView = 40; }},
        {"its clip planes", [&] { main.nearClip = 1; main.farClip = 50; }},
        {"the overlay zooms", [&] { overlay.orthographicSize = 2; }},
        {"the overlay turns perspective", [&] { overlay.orthographic = false; }},
        {"the screen", [&] { engine.GetScreen().width = 800; }},
        {"an overlay below comes", [&] {
             below = &scene().CreateObject("below").AddComponent<Camera>();
             below->overlay = true;
             below->depth = 1;
         }},
        {"the overlay hides", [&] { overlay.SetEnabled(false); }},
        {"the main camera goes", [&] { Destroy(main.gameObject()); }},
    };
    Frame();
    expectFresh("first");
    for (const Step& step : steps) {
        // One reading serves two checks: an idle frame must leave the counter equal to it, and the
        // frame after the change must raise it. Without the idle frame, a counter that rose every
        // frame would pass.
        const std::uint32_t before = engine.Sight().Changes();
        Frame();
        EXPECT_EQ(engine.Sight().Changes(), before) << "nothing changed before " << step.what;
        step.change();
        Frame();
        EXPECT_GT(engine.Sight().Changes(), before) << step.what;
        expectFresh(step.what);
    }
}

}  // namespace
