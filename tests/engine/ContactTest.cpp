// Contact events: enter, stay and exit reach both objects once per contact, in
// a fixed order, and exit follows every way of leaving a volume.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/EngineFixture.h"
#include "engine/Physics.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace engine;

namespace {

// Writes "self<moment>other" for every contact moment, stays only when asked.
class ContactRecorder : public Component {
public:
    // The journal is held by reference and written to as late as OnDestroy, so it must outlive the
    // component.
    ContactRecorder(std::vector<std::string>& journal, bool stays = false) : _journal(journal), _stays(stays) {}
    void OnTriggerEnter(Collider& o) override { Note("+", o); }
    // Stays repeat on each step of a contact, so they are left out by default to keep the exact
    // journal comparisons short.
    void OnTriggerStay(Collider& o) override {
        if (_stays) Note("~", o);
    }
    void OnTriggerExit(Collider& o) override { Note("-", o); }
    // The "C" keeps solid collisions apart from trigger moments: "ballC+wall" against "ball+zone".
    void OnCollisionEnter(Collider& o) override { Note("C+", o); }
    void OnCollisionExit(Collider& o) override { Note("C-", o); }
    void OnDestroy() override { _journal.push_back(gameObject().Name() + " destroyed"); }

private:
    void Note(const char* what, Collider& o) { _journal.push_back(gameObject().Name() + what + o.gameObject().Name()); }
    std::vector<std::string>& _journal;
    bool _stays;
};

// Builds the zone and balls whose recorders share one journal, so the order of its entries is the
// order of events across both objects.
class Contacts : public enginetest::EngineFixture {
protected:
    // A trigger box 2 x 2 x 2 at the origin.
    GameObject& Zone(bool listens = true) {
        GameObject& z = scene().CreateObject("zone");
        auto& box = z.AddComponent<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        if (listens) z.AddComponent<ContactRecorder>(journal);
        return z;
    }
    // With its radius of 0.5, a ball on the x axis touches the zone while its centre is within 1 +
    // 0.5 = 1.5 of the origin.
    GameObject& Ball(const Vec3& at, bool listens = true, const char* name = "ball") {
        GameObject& b = scene().CreateObject(name);
        b.transform().SetPosition(at);
        b.AddComponent<SphereCollider>().radius = 0.5f;
        if (listens) b.AddComponent<ContactRecorder>(journal);
        return b;
    }
    // 0.02 s frames: one fixed step each.
    void Steps(int n) { Frames(n, 0.02f); }
};

TEST_F(Contacts, ATweenThroughAZoneRaisesEnterStaysAndExitOnBothSidesInOrder) {
    GameObject& zone = Zone();
    GameObject& ball = Ball({-5, 0, 0}, false, "ball");
    ball.AddComponent<ContactRecorder>(journal, /*stays=*/true);
    // Fixed updates move the ball in step with the contact checks, and linear easing keeps its
    // speed constant, which the count of stays below relies on.
    engine.Tweens().Move(ball.transform(), {5, 0, 0}, 1.0f).SetUpdate(TweenUpdate::Fixed).SetEase(Ease::Linear);
    // 60 steps of 0.02 s make 1.2 s, so the 1-second tween has ended and the ball is well outside
    // the zone.
    Steps(60);
    // Guards the indexing from both ends of the journal below.
    ASSERT_GE(journal.size(), 4u);
    // The zone was made first (lower ids): it hears first.
    EXPECT_EQ(journal[0], "zone+ball");
    EXPECT_EQ(journal[1], "ball+zone");
    EXPECT_EQ(journal[journal.size() - 2], "zone-ball");
    EXPECT_EQ(journal.back(), "ball-zone");
    // Inside 3 units of a 10-unit, 1-second path: about 15 fixed steps of stays.
    const auto stays = std::count(journal.begin(), journal.end(), "ball~zone");
    // 3 units at 10 units per second last 0.3 s, or 15 steps; the range leaves room for the steps
    // at the borders.
    EXPECT_GE(stays, 13);
    EXPECT_LE(stays, 16);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "zone+ball"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "zone-ball"), 1);
    (void)zone;
}

// One way of leaving the zone, with the complete journal it must produce, in order.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject& ball)> leave;
    std::vector<std::string> expected;
};

class LeavingAZone : public Contacts, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingAZone, RaisesExitOnce) {
    Zone();
    GameObject& ball = Ball({0, 0, 0});
    // The second step shows that a lasting contact does not raise enter again.
    Steps(2);
    EXPECT_THAT(journal, ElementsAre("zone+ball", "ball+zone"));
    journal.clear();
    GetParam().leave(ball);
    // More steps than the exit needs, so a repeated exit would show up as an extra entry.
    Steps(3);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingAZone,
    ::testing::Values(
        LeaveCase{"Teleported", [](GameObject& b) { b.transform().SetPosition({10, 0, 0}); }, {"zone-ball", "ball-zone"}},
        // A switched-off object hears nothing; the zone still learns it left.
        LeaveCase{"Deactivated", [](GameObject& b) { b.SetActive(false); }, {"zone-ball"}},
        LeaveCase{"ColliderOff", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
                  {"zone-ball", "ball-zone"}},
        // Destroyed: exit on both sides before the dying component's OnDestroy.
        LeaveCase{"Destroyed", [](GameObject& b) { Destroy(b); }, {"zone-ball", "ball-zone", "ball destroyed"}},
        LeaveCase{"ColliderDestroyed", [](GameObject& b) { Destroy(*b.GetComponent<SphereCollider>()); },
                  {"zone-ball", "ball-zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, AZoneDestroyedWithABallInsideTellsTheBall) {
    GameObject& zone = Zone();
    Ball({0, 0, 0});
    Steps(1);
    journal.clear();
    Destroy(zone);
    Steps(1);
    // The dying zone still hears its own exit, before its OnDestroy runs.
    EXPECT_THAT(journal, ElementsAre("zone-ball", "ball-zone", "zone destroyed"));
    Steps(2);  // nothing more, and no pointer to the dead zone is kept
    EXPECT_THAT(journal, ElementsAre("zone-ball", "ball-zone", "zone destroyed"));
}

TEST_F(Contacts, ReenteringAfterSwitchingBackOnRaisesEnterAgain) {
    Zone();
    GameObject& ball = Ball({0, 0, 0});
    Steps(1);
    ball.SetActive(false);
    Steps(1);
    ball.SetActive(true);
    Steps(1);
    // Only the zone records the exit, as the ball is inactive then; both record the second enter,
    // because switching back on starts a new contact.
    EXPECT_THAT(journal, ElementsAre("zone+ball", "ball+zone", "zone-ball", "zone+ball", "ball+zone"));
}

TEST_F(Contacts, SolidCollidersRaiseCollisionsAndOnlyListenersAreTold) {
    GameObject& wall = scene().CreateObject("wall");
    wall.AddComponent<BoxCollider>().size = {1, 4, 4};
    // The wall reaches x = 0.5 and the ball's near side is at 0.8 - 0.5 = 0.3, so they overlap by
    // 0.2.
    Ball({0.8f, 0, 0});  // listens; the wall does not
    Steps(1);
    EXPECT_THAT(journal, ElementsAre("ballC+wall"));
}

TEST_F(Contacts, OverlappingCollidersWithoutListenersMakeNoContacts) {
    Zone(/*listens=*/false);
    Ball({0, 0, 0}, false);
    // Overlaps the first ball as well as the zone, so sphere against sphere is covered too.
    Ball({0.2f, 0, 0}, false, "other");
    Steps(3);
    EXPECT_THAT(engine.Contacts().Contacts(), IsEmpty());
}

TEST_F(Contacts, UnloadingTheSceneEndsContactsQuietly) {
    Zone();
    Ball({0, 0, 0});
    Steps(1);
    journal.clear();
    engine.Scenes().LoadScene("Test");
    Steps(2);
    // Unlike Destroy on a single object, unloading raises no exits: only the OnDestroy entries
    // appear, in order of creation.
    EXPECT_THAT(journal, ElementsAre("zone destroyed", "ball destroyed"));
    EXPECT_THAT(engine.Contacts().Contacts(), IsEmpty());
}

struct OverlapCase {
    const char* name;
    ColliderShape a, b;
    bool overlap;
};

// Sets no kind, so it relies on ColliderShape starting out as a sphere.
ColliderShape Sphere(Vec3 c, float r) {
    ColliderShape s;
    s.center = c;
    s.radius = r;
    return s;
}
// Takes half extents, so {1, 1, 1} is a box 2 units wide, and a yaw in degrees about the up axis.
ColliderShape Box(Vec3 c, Vec3 half, float yaw = 0) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = c;
    s.half = half;
    s.rotation = glm::angleAxis(glm::radians(yaw), kUp);
    return s;
}

TEST(ShapeOverlap, SpheresAndTurnedBoxes) {
    // Turned by 45 degrees, a unit half box reaches 1.414 along x instead of 1. The sphere at 1.6
    // starts at 1.1 and so meets it, though it would miss the unturned box. Two turned boxes need
    // a distance above 2.83 to be apart, hence 2.9, while a turned and a straight one still
    // overlap at 2.3, below 2.414. Past the corner, the sphere's centre is 0.6 off on both axes,
    // 0.85 away and beyond its radius of 0.5.
    const OverlapCase cases[] = {
        {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({2.01f, 0, 0}, 1), false},
        {"spheres in", Sphere({0, 0, 0}, 1), Sphere({1.9f, 0, 0}, 1), true},
        // The box's corner region: inside the grown box, outside the sphere.
        {"sphere past a corner", Sphere({1.6f, 0, 1.6f}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), false},
        {"sphere on a face", Sphere({1.4f, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere by a turned box", Sphere({1.6f, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}, 45), true},
        {"boxes apart", Box({0, 0, 0}, {1, 1, 1}), Box({2.1f, 0, 0}, {1, 1, 1}), false},
        // Corner to corner at 45 degrees: only an edge axis separates them.
        {"turned boxes diagonal apart", Box({0, 0, 0}, {1, 1, 1}, 45), Box({2.9f, 0, 0}, {1, 1, 1}, 45), false},
        {"turned box corner in", Box({0, 0, 0}, {1, 1, 1}, 45), Box({2.3f, 0, 0}, {1, 1, 1}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
        // The answer must not depend on argument order, even where the two shapes are of different
        // kinds.
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

}  // namespace
