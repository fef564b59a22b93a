// Parenting and world poses, component lookup through the hierarchy, and
// the clock the frame loop keeps.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Camera.h"
#include "engine/EngineFixture.h"
#include "engine/MeshRenderer.h"

using namespace engine;

namespace {

// Compares each axis by itself, with an absolute tolerance that absorbs the rounding of rotations
// and matrix products.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using Hierarchy = enginetest::EngineFixture;

TEST_F(Hierarchy, ChildFollowsItsParentsPose) {
    Transform& parent = scene().CreateObject("parent").transform();
    parent.SetPosition(Vec3(10, 0, 0));
    parent.SetRotation(YawRotation(90));
    parent.SetLocalScale(Vec3(2));
    Transform& child = scene().CreateObject("child", &parent).transform();
    // Traced: (0, 0, 1) doubles to (0, 0, 2), a yaw of 90 turns it to (2, 0, 0), and the parent's
    // position makes it (12, 0, 0).
    child.SetLocalPosition(Vec3(0, 0, 1));  // one step north in the parent, turned east and doubled
    ExpectNear(child.Position(), Vec3(12, 0, 0));
    ExpectNear(child.Forward(), kRight);
    EXPECT_NEAR(child.EulerAngles().y, 90.0f, 1e-3f);
    // The inverse undoes the same steps backwards: minus 10, turned back, halved.
    ExpectNear(parent.InverseTransformPoint(child.Position()), Vec3(0, 0, 1));
    // The 1 in the fourth place makes the matrix apply its translation; with 0 only rotation and
    // scale would count.
    ExpectNear(Vec3(child.LocalToWorld() * Vec4(0, 0, 0, 1)), child.Position());
    EXPECT_TRUE(child.IsChildOf(&parent));
}

// A renderer with a pose of its own is drawn exactly where a renderer on a
// child object at that pose is (same bits, so pictures do not move), and
// reports a change of its pose.
TEST_F(Hierarchy, APosedRendererDrawsWhereAChildObjectAtThatPoseWould) {
    Transform& parent = scene().CreateObject("parent").transform();
    parent.SetPosition(Vec3(10.3f, 0.2f, -4.7f));
    parent.SetRotation(EulerToQuat({5, 131, 0}));
    parent.SetLocalScale(Vec3(1.0f, 0.8f, 1.0f));
    const Vec3 at(0.3f, 0.0f, 0.1f), scale(1.0f, 4.3f, 1.0f);
    const Quat turn = EulerToQuat({0, -217.5f, 0});
    Transform& child = scene().CreateObject("child", &parent).transform();
    child.SetLocalPosition(at);
    child.SetLocalEulerAngles({0, -217.5f, 0});
    child.SetLocalScale(scale);
    auto& own = child.gameObject().AddComponent<MeshRenderer>();
    auto& posed = parent.gameObject().AddComponent<MeshRenderer>();
    EXPECT_EQ(posed.LocalToWorld(), parent.LocalToWorld());  // no pose: the object's own
    posed.SetLocalPose(at, turn, scale);
    EXPECT_EQ(posed.LocalToWorld(), own.LocalToWorld());
    EXPECT_EQ(posed.LocalScale(), scale);
    parent.SetPosition(Vec3(-2, 0, 1));
    EXPECT_EQ(posed.LocalToWorld(), own.LocalToWorld());
    // One standing on it is drawn where a grandchild at its pose would be, and moves with its pose.
    Transform& grandchild = scene().CreateObject("grandchild", &child).transform();
    grandchild.SetLocalPosition(Vec3(0.1f, 0.2f, -0.3f));
    grandchild.SetLocalEulerAngles({0, 33, 0});
    auto& deeper = grandchild.gameObject().AddComponent<MeshRenderer>();
    auto& onPosed = parent.gameObject().AddComponent<MeshRenderer>();
    onPosed.SetLocalPose(Vec3(0.1f, 0.2f, -0.3f), EulerToQuat({0, 33, 0}), Vec3(1), &posed);
    EXPECT_EQ(onPosed.PosedOn(), &posed);
    EXPECT_EQ(onPosed.LocalToWorld(), deeper.LocalToWorld());
    scene().RendererChanges().Claim(this);
    scene().RendererChanges().Clear();
    posed.SetLocalPose(at + Vec3(0, 1, 0), turn, scale, nullptr);
    EXPECT_EQ(scene().RendererChanges().changed, (std::vector<MeshRenderer*>{&posed, &onPosed}));
    posed.SetLocalPose(at, turn, scale);
    EXPECT_THROW(onPosed.SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), Vec3(1), &own), std::invalid_argument);  // another object's
    // A glow colour kept beside the pose, and the default one given back, leave the pose.
    posed.SetGlowColor(Color(0.1f, 0.2f, 0.3f));
    posed.SetGlowColor(MeshRenderer::kDefaultGlowColor);
    EXPECT_EQ(posed.LocalToWorld(), own.LocalToWorld());
    EXPECT_EQ(posed.GlowColor(), MeshRenderer::kDefaultGlowColor);
    // Glow colours are kept aside of the renderers: one made in the memory of
    // a coloured one that is gone has the default.
    std::vector<MeshRenderer*> coloured;
    for (int i = 0; i < 50; ++i) {
        coloured.push_back(&scene().CreateObject("coloured").AddComponent<MeshRenderer>());
        coloured.back()->SetGlowColor(Color(0.2f, 0.4f, 1.0f));
    }
    EXPECT_EQ(coloured.back()->GlowColor(), Color(0.2f, 0.4f, 1.0f));
    for (MeshRenderer* r : coloured) scene().Destroy(r->gameObject());
    Frame();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(scene().CreateObject("plain").AddComponent<MeshRenderer>().GlowColor(), MeshRenderer::kDefaultGlowColor);
}

TEST_F(Hierarchy, ReparentingKeepsTheWorldPoseWhenAsked) {
    Transform& a = scene().CreateObject("a").transform();
    Transform& b = scene().CreateObject("b").transform();
    a.SetPosition(Vec3(1, 2, 3));
    b.SetPosition(Vec3(-5, 0, 0));
    b.SetRotation(YawRotation(-90));
    // Without a second argument the world pose is kept, so the local pose is recomputed against
    // the moved and turned b.
    a.SetParent(&b);
    ExpectNear(a.Position(), Vec3(1, 2, 3));
    // With false the local pose is kept instead and the world pose may jump. Only the links are
    // checked here: both sides must forget each other.
    a.SetParent(nullptr, false);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(b.Children().empty());
    b.SetParent(&a);
    // b already hangs under a, so walking up from either would never end if this were accepted.
    // The refused call leaves a as a root.
    a.SetParent(&b);  // would make a loop: refused
    EXPECT_EQ(a.Parent(), nullptr);
}

TEST_F(Hierarchy, InstantiateUnderAParentPlacesTheCopyInWorldSpace) {
    Transform& board = scene().CreateObject("board").transform();
    board.SetPosition(Vec3(0, 0, 5));
    Template tmpl{"tile", [](GameObject& root) { root.AddComponent<Camera>(); }};
    // The position is in world space although a parent is given: with the board at z = 5, the
    // tile's local z becomes -5.
    GameObject& tile = scene().Instantiate(tmpl, Vec3(1.5f, 0, 0), YawRotation(-60), &board);
    EXPECT_EQ(tile.transform().Parent(), &board);
    ExpectNear(tile.transform().Position(), Vec3(1.5f, 0, 0));
    // Angles read back in the range from 0 to 360, so a yaw of -60 shows as 300.
    EXPECT_NEAR(tile.transform().EulerAngles().y, 300.0f, 1e-3f);
    EXPECT_NE(tile.GetComponent<Camera>(), nullptr);
}

TEST_F(Hierarchy, ComponentsInChildrenSkipInactiveUnlessAsked) {
    GameObject& root = scene().CreateObject("root");
    GameObject& on = scene().CreateObject("on", &root.transform());
    GameObject& off = scene().CreateObject("off", &root.transform());
    on.AddComponent<Camera>();
    off.AddComponent<Camera>();
    off.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Camera>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Camera>(true).size(), 2u);
    // The single look-up also passes over the inactive child.
    EXPECT_EQ(root.GetComponentInChildren<Camera>(), on.GetComponent<Camera>());
    EXPECT_EQ(scene().FindObjectsOfType<Camera>().size(), 1u);
    // Look-up by name skips inactive objects as well, and children do not count as roots.
    EXPECT_EQ(scene().Find("off"), nullptr);
    EXPECT_EQ(scene().Find("on"), &on);
    EXPECT_EQ(scene().RootObjects().size(), 1u);
}

using Clock = enginetest::EngineFixture;

TEST_F(Clock, TimeScaleSlowsGameTimeAndFixedStepsButNotRealTime) {
    struct StepCounter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = scene().CreateObject("c").AddComponent<StepCounter>();
    Frame(0.1f);
    // The fixed step is 0.02 s, so 0.1 s of game time holds five.
    EXPECT_EQ(counter.steps, 5);
    engine.Time().SetTimeScale(0.5f);
    Frame(0.1f);
    // The unused half step, 0.01 s, is carried over to the next frame.
    EXPECT_EQ(counter.steps, 7);  // 0.05 s of game time: two and a half steps
    // Game time adds up to 0.1 + 0.05, while unscaled time takes both frames in full.
    EXPECT_NEAR(engine.Time().GameTime(), 0.15, 1e-6);
    EXPECT_NEAR(engine.Time().UnscaledTime(), 0.2, 1e-6);
    EXPECT_FLOAT_EQ(engine.Time().DeltaTime(), 0.05f);
    Frame(5.0f);  // a stalled frame counts as a third of a second at most
    // The limit applies to unscaled time too: 5 s add only a third of a second to the 0.2 so far.
    EXPECT_NEAR(engine.Time().UnscaledTime(), 0.2 + 1.0 / 3.0, 1e-6);
}

TEST_F(Clock, RunForStepsWholeFrames) {
    engine.RunFor(1.0f);
    EXPECT_EQ(engine.Time().FrameCount(), 60);
    EXPECT_NEAR(engine.Time().GameTime(), 1.0, 1e-4);
}

// The world matrix follows every change above a transform,
// however far up, and shows in its next read.
TEST_F(Hierarchy, WorldMatrixFollowsEveryChangeAboveIt) {
    // Each change touches something above the leaf, never the leaf itself, so a correct matrix
    // shows that the change was passed down.
    struct Case {
        const char* name;
        std::function<void(Transform& root, Transform& middle, Transform& other)> change;
    };
    // The two parent changes pass false on purpose: keeping the world pose would leave the leaf in
    // place, and the check that it moved would fail.
    const std::vector<Case> cases = {
        {"root moved", [](Transform& root, Transform&, Transform&) { root.SetPosition(Vec3(4, 0, -2)); }},
        {"root turned", [](Transform& root, Transform&, Transform&) { root.SetRotation(YawRotation(30)); }},
        {"root scaled", [](Transform& root, Transform&, Transform&) { root.SetLocalScale(Vec3(3)); }},
        {"middle moved locally", [](Transform&, Transform& middle, Transform&) { middle.SetLocalPosition(Vec3(0, 1, 0)); }},
        {"middle turned by angles", [](Transform&, Transform& middle, Transform&) { middle.SetLocalEulerAngles(Vec3(0, 45, 0)); }},
        {"middle re-parented", [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, false); }},
        {"middle detached", [](Transform&, Transform& middle, Transform&) { middle.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of earlier cases stay in the scene under the same names, so each case works
        // through its own references and not by name.
        Transform& root = scene().CreateObject("root").transform();
        root.SetPosition(Vec3(2, 0, 3));
        Transform& other = scene().CreateObject("other").transform();
        other.SetPosition(Vec3(-7, 0, 1));
        Transform& middle = scene().CreateObject("middle", &root).transform();
        middle.SetLocalPosition(Vec3(1, 0, 0));
        Transform& leaf = scene().CreateObject("leaf", &middle).transform();
        leaf.SetLocalPosition(Vec3(0, 0, 2));
        // Reading the matrix before the change matters: a stored matrix could only be out of date
        // afterwards if it had been computed once. The leaf starts at (2 + 1, 0, 3 + 2) = (3, 0,
        // 5).
        const Vec3 before = Vec3(leaf.LocalToWorld() * Vec4(0, 0, 0, 1));
        ExpectNear(before, leaf.Position());
        c.change(root, middle, other);
        ExpectNear(Vec3(leaf.LocalToWorld() * Vec4(0, 0, 0, 1)), leaf.Position());
        // Shows that the case really moved the leaf, so the comparison above cannot pass on an
        // unchanged pose. Re-parented, for example, it goes from (3, 0, 5) to (-6, 0, 3).
        EXPECT_GT(glm::length(leaf.Position() - before), 1e-3f);
    }
}

// Typed look-ups use an index by type: creation order across derived types,
// nothing destroyed or inactive, and a type that appears after a first query.
struct Piece : Component {};
struct Stone : Piece {};
struct Leaf : Piece {};
// First used after Piece has been queried, so the index has to take in a derived type it had not
// met before.
struct Moss : Piece {};

TEST_F(Hierarchy, TypedLookupsKeepCreationOrderAndFollowDestroyAndActivation) {
    auto* a = &scene().CreateObject("a").AddComponent<Stone>();
    auto* b = &scene().CreateObject("b").AddComponent<Leaf>();
    auto* c = &scene().CreateObject("c").AddComponent<Stone>();
    // The result is ordered by creation and not grouped by type, so the Leaf stands between the
    // two Stones.
    EXPECT_EQ(scene().FindObjectsOfType<Piece>(), (std::vector<Piece*>{a, b, c}));
    EXPECT_EQ(scene().FindObjectsOfType<Stone>(), (std::vector<Stone*>{a, c}));
    EXPECT_EQ(scene().FindObjectOfType<Piece>(), a);
    Destroy(a->gameObject());
    EXPECT_EQ(scene().FindObjectOfType<Piece>(), b);  // pending: already not found
    // The frame lets the pending destruction finish; a is not touched after this point.
    Frame();
    b->gameObject().SetActive(false);
    EXPECT_EQ(scene().FindObjectsOfType<Piece>(), (std::vector<Piece*>{c}));
    auto* d = &scene().CreateObject("d").AddComponent<Moss>();
    // Switched on again, b returns to its place by creation, ahead of c and d, although d was
    // added while b was inactive.
    b->gameObject().SetActive(true);
    EXPECT_EQ(scene().FindObjectsOfType<Piece>(), (std::vector<Piece*>{b, c, d}));
    EXPECT_EQ(scene().FindObjectOfType<Moss>(), d);
    // With no component of the type in the scene the look-up gives null.
    EXPECT_EQ(scene().FindObjectOfType<Camera>(), nullptr);
}

}  // namespace
