// When the engine calls each moment of a component, and how destruction and
// weak references behave around the end of the frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using ::testing::ElementsAre;
using namespace engine;
using enginetest::Recorder;

namespace {

using Lifecycle = enginetest::EngineFixture;

// Creates another recorded object the first time it updates.
class Spawner : public Component {
public:
    explicit Spawner(std::vector<std::string>& journal) : _journal(journal) {}
    void Update() override {
        // The flag limits this to one spawn. Without it the second frame's Update would create
        // another "late" object and put a second Awake and OnEnable between the entries that the
        // test expects.
        if (_spawned) return;
        _spawned = true;
        // AddComponent calls Awake and OnEnable at once, even from inside a running Update, so
        // both entries appear in the first frame. Start has to wait for the next frame, together
        // with the first Update.
        scene().CreateObject("late").AddComponent<Recorder>(_journal, "late");
    }

private:
    std::vector<std::string>& _journal;
    bool _spawned = false;
};

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationStartBeforeFirstFrame) {
    scene().CreateObject("a").AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
}

TEST_F(Lifecycle, ObjectCreatedDuringAFrameStartsOnTheNextOne) {
    scene().CreateObject("spawner").AddComponent<Spawner>(journal);
    Frame();
    // The spawner itself writes nothing to the journal, so these entries come from the late object
    // alone. A Start or Update here would mean that the frame picked up an object created while it
    // was running.
    EXPECT_THAT(journal, ElementsAre("late:Awake", "late:OnEnable"));
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("late:Start", "late:Update", "late:LateUpdate"));
}

TEST_F(Lifecycle, SetActiveAndSetEnabledCallTheirMomentsAtOnce) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent.transform());
    auto& r = child.AddComponent<Recorder>(journal, "c");
    Frame();
    journal.clear();

    // Turning off the parent disables the component two levels below it. The child's own flag
    // stays set, which is why ActiveInHierarchy and ActiveSelf give different answers below.
    parent.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("c:OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Frame();  // an inactive object gets no frame moments
    EXPECT_THAT(journal, ElementsAre("c:OnDisable"));

    r.SetEnabled(false);  // disabled while inactive: nothing to call
    // The object is active in the hierarchy again, but the component's own switch is still off.
    // OnEnable needs both, so it comes only with the SetEnabled(true) that follows.
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("c:OnDisable"));
    r.SetEnabled(true);
    EXPECT_THAT(journal, ElementsAre("c:OnDisable", "c:OnEnable"));
    r.SetEnabled(false);
    EXPECT_THAT(journal, ElementsAre("c:OnDisable", "c:OnEnable", "c:OnDisable"));
}

TEST_F(Lifecycle, ComponentOnInactiveObjectAwakesWhenActivated) {
    GameObject& o = scene().CreateObject("o");
    o.SetActive(false);
    // The object is already inactive when the component arrives, so even Awake is put off. The
    // frame after this must not run it either, and the journal stays empty until SetActive(true).
    o.AddComponent<Recorder>(journal, "o");
    Frame();
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("o:Awake", "o:OnEnable"));
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("o:Start", "o:Update", "o:LateUpdate"));
}

// Awake of the root sees the child that the template adds after it.
class ChildCounter : public Component {
public:
    void Awake() override { childrenAtAwake = static_cast<int>(transform().Children().size()); }
    // The value -1 means that Awake has not run, which keeps that case apart from an Awake that
    // found no children, which gives 0.
    int childrenAtAwake = -1;
};

TEST_F(Lifecycle, TemplateAwakesAfterTheWholeCopyIsBuilt) {
    // The function receives the new root and fills it in. It runs to its end before any component
    // in the copy awakes, so a component may rely on children and siblings added after it.
    Template tmpl{"tile", [this](GameObject& root) {
                      root.AddComponent<ChildCounter>();
                      root.AddComponent<Recorder>(journal, "root");
                      GameObject& child = root.scene().CreateObject("edge", &root.transform());
                      child.AddComponent<Recorder>(journal, "edge");
                      journal.push_back("built");
                  }};
    GameObject& copy = scene().Instantiate(tmpl, Vec3(1, 0, 2), YawRotation(90));
    // "built" is pushed last in the template function and still comes first here. After it the
    // root's moments run before the child's, with Awake and OnEnable paired for each object.
    EXPECT_THAT(journal, ElementsAre("built", "root:Awake", "root:OnEnable", "edge:Awake", "edge:OnEnable"));
    // A count of 0 would mean that Awake ran inside AddComponent, before the "edge" child was
    // created.
    EXPECT_EQ(copy.GetComponent<ChildCounter>()->childrenAtAwake, 1);
    EXPECT_EQ(copy.transform().Position(), Vec3(1, 0, 2));
}

TEST_F(Lifecycle, DestroyedObjectStaysUsableUntilTheEndOfTheFrame) {
    GameObject& o = scene().CreateObject("o");
    auto& r = o.AddComponent<Recorder>(journal, "o");
    Ref<GameObject> objectRef(&o);
    Ref<Recorder> componentRef(&r);
    Frame();
    journal.clear();

    // Destroy only marks the object. Both references and the object itself keep working until the
    // end of the next frame, but look-ups by name and by type already pass over it, and no moment
    // is called yet.
    Destroy(o);
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(componentRef);
    EXPECT_TRUE(o.IsDestroyPending());
    EXPECT_EQ(scene().Find("o"), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
    EXPECT_TRUE(journal.empty());

    Frame();
    // The marked object still gets its full share of the frame. OnDisable and OnDestroy follow
    // after LateUpdate, and only then do the weak references become empty. Start is absent because
    // it ran in the earlier frame.
    EXPECT_THAT(journal, ElementsAre("o:Update", "o:LateUpdate", "o:OnDisable", "o:OnDestroy"));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent.transform());
    GameObject& grandChild = scene().CreateObject("grandchild", &child.transform());
    grandChild.AddComponent<Recorder>(journal, "g");
    Ref<GameObject> childRef(&child), grandRef(&grandChild);
    GameObject& keeper = scene().CreateObject("keeper", &parent.transform());
    // The keeper leaves the parent before the Destroy call, so it must survive. It is the single
    // object counted at the end.
    keeper.transform().SetParent(nullptr);
    Destroy(parent);
    Frame();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandRef);
    // The journal was not cleared, so it also holds the earlier moments of "g". The matcher asks
    // only that these two are among them, in no particular order.
    EXPECT_THAT(journal, ::testing::IsSupersetOf({"g:OnDisable", "g:OnDestroy"}));
    EXPECT_EQ(scene().ObjectCount(), 1u);
}

TEST_F(Lifecycle, ChildAddedToADestroyedParentGoesWithIt) {
    GameObject& parent = scene().CreateObject("parent");
    Destroy(parent);
    // The parent is already marked when this child is attached. The mark has to cover children
    // that arrive later, or the child would be left with a parent that is gone.
    GameObject& late = scene().CreateObject("late", &parent.transform());
    Ref<GameObject> lateRef(&late);
    Frame();
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

// Destroys another object (and itself again) from its OnDestroy.
class ChainDestroyer : public Component {
public:
    Ref<GameObject> next;
    void OnDestroy() override {
        // The reference is tested first because it is empty when it was not set or when its object
        // has already gone.
        if (next) Destroy(*next);
        // The object is already being destroyed at this point. Asking again must neither call
        // OnDestroy a second time nor keep the chain from ending.
        Destroy(gameObject());
    }
};

TEST_F(Lifecycle, OnDestroyMayDestroyMore) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    GameObject& c = scene().CreateObject("c");
    // The chain runs from a to b to c, yet the test allows one frame for it. Objects destroyed
    // from an OnDestroy must therefore be handled at the end of that same frame, not left for the
    // next one.
    a.AddComponent<ChainDestroyer>().next = &b;
    b.AddComponent<ChainDestroyer>().next = &c;
    c.AddComponent<Recorder>(journal, "c");
    Ref<GameObject> cRef(&c);
    Destroy(a);
    Frame();
    EXPECT_FALSE(cRef);
    EXPECT_EQ(scene().ObjectCount(), 0u);
    EXPECT_EQ(journal.back(), "c:OnDestroy");
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject& o = scene().CreateObject("o");
    auto& r = o.AddComponent<Recorder>(journal, "r");
    o.AddComponent<ChildCounter>();
    Ref<Recorder> ref(&r);
    Destroy(r);
    // As with whole objects, the look-up stops finding the component at once, while the reference
    // is checked as empty only after the frame has ended.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.Components().size(), 1u);
    EXPECT_NE(o.GetComponent<ChildCounter>(), nullptr);
}

// Moves itself to the persistent scene in its first Update, as managers that
// survive scene loads do.
class Persister : public Component {
public:
    void Update() override {
        ++updates;
        // This runs in each Update, so the second frame asks for the move when the object is
        // already in the persistent scene. That repeated call must change nothing.
        Engine::Current().Scenes().DontDestroyOnLoad(gameObject());
    }
    int updates = 0;
};

class Counter : public Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(Lifecycle, MovingToThePersistentSceneDuringUpdateSkipsNobody) {
    std::vector<Counter*> counters;
    // Counters stand on both sides of the persister. If moving it out of the scene shifted the
    // list during the walk, a counter created after it would miss an Update and end with 1 instead
    // of 2.
    for (int i = 0; i < 3; ++i) counters.push_back(&scene().CreateObject("before").AddComponent<Counter>());
    auto& persister = scene().CreateObject("manager").AddComponent<Persister>();
    for (int i = 0; i < 3; ++i) counters.push_back(&scene().CreateObject("after").AddComponent<Counter>());
    Frames(2);
    for (Counter* c : counters) EXPECT_EQ(c->updates, 2);
    // A count of 3 would mean that the persister was updated twice in the first frame, once in its
    // old scene and once more in the persistent one.
    EXPECT_EQ(persister.updates, 2);
    EXPECT_EQ(&persister.scene(), &engine.Scenes().PersistentScene());
}

TEST_F(Lifecycle, ThrowingMomentIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    scene().CreateObject("bad").AddComponent<Thrower>();
    auto& counter = scene().CreateObject("good").AddComponent<Counter>();
    Frame();
    EXPECT_EQ(counter.updates, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace

namespace {

class QuitButton : public Component {
public:
    void Update() override { Engine::Current().Quit(); }
    void OnApplicationQuit() override { ++quits; }
    // The count is static because the quit destroys the component, so the test has no object left
    // to read it from.
    static inline int quits = 0;
};

TEST_F(Lifecycle, QuitAskedDuringAFrameHappensWhenItEnds) {
    // A static value outlives a test, so it is set back here for the case where the test runs more
    // than once in one process.
    QuitButton::quits = 0;
    scene().CreateObject("button").AddComponent<QuitButton>();
    scene().CreateObject("watcher").AddComponent<Recorder>(journal, "w");
    Frame();
    EXPECT_EQ(QuitButton::quits, 1);
    EXPECT_EQ(engine.ActiveScene(), nullptr);
    EXPECT_EQ(journal.back(), "w:OnDestroy");
    // The watcher still gets LateUpdate in the frame where Quit was called from an Update. The
    // request takes effect after the frame's moments, and the scene's objects are destroyed then.
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "w:LateUpdate") != journal.end());
    Frame();  // nothing runs after the quit
    EXPECT_EQ(engine.Time().FrameCount(), 1);
}

}  // namespace

namespace enginetest {
namespace {

// Frame moments are only walked for the classes that override them; an
// override anywhere between Component and the concrete class counts.
class FixedOnly : public engine::Component {
public:
    void FixedUpdate() override { ++fixed; }
    int fixed = 0;
};
class Ticker : public engine::Component {
public:
    void Update() override { ++updates; }
    int updates = 0;
};
// It overrides nothing itself. Its Update comes from Ticker, so a check that looks only at the
// concrete class would leave it out of the frame walk.
class DerivedTicker : public Ticker {};
class Quiet : public engine::Component {
public:
    void Start() override { started = true; }
    bool started = false;
};

// Focus and quit reach only the classes that have them, in creation order.
class FocusNoter : public engine::Component {
public:
    // In each initializer the name outside the parentheses is the member and the one inside is the
    // parameter. The journal is held by reference, so the vector must outlive the component.
    FocusNoter(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void OnApplicationFocus(bool hasFocus) override { journal.push_back(name + (hasFocus ? ":focus" : ":blur")); }
    std::vector<std::string>& journal;
    std::string name;
};
class FocusAndQuitNoter : public FocusNoter {
public:
    using FocusNoter::FocusNoter;
    void OnApplicationQuit() override { journal.push_back(name + ":quit"); }
};
class DerivedFocusNoter : public FocusAndQuitNoter {
public:
    using FocusAndQuitNoter::FocusAndQuitNoter;
};

TEST_F(Lifecycle, OverriddenFrameMomentsRunThroughEveryLevelOfTheClassTree) {
    auto& fixedOnly = scene().CreateObject("f").AddComponent<FixedOnly>();
    auto& derived = scene().CreateObject("d").AddComponent<DerivedTicker>();
    auto& quiet = scene().CreateObject("q").AddComponent<Quiet>();
    std::vector<std::string> moments;
    scene().CreateObject("a").AddComponent<DerivedFocusNoter>(moments, "a");
    scene().CreateObject("b").AddComponent<FocusNoter>(moments, "b");
    scene().CreateObject("c").AddComponent<FocusAndQuitNoter>(moments, "c");
    Frames(3);  // 0.1 s frames: five fixed steps each
    // Three frames of 0.1 s with fixed steps of 0.02 s give 3 * 5 = 15 calls.
    EXPECT_EQ(fixedOnly.fixed, 15);
    EXPECT_EQ(derived.updates, 3);
    EXPECT_TRUE(quiet.started);  // no frame moment, still started
    engine.SetFocus(false);
    engine.Quit();
    Frame();
    // "b" has no quit entry because its class overrides only the focus moment. "a" inherits both
    // overrides through two levels and is still reached, in its place by creation order.
    EXPECT_THAT(moments, ElementsAre("a:blur", "b:blur", "c:blur", "a:quit", "c:quit"));
}

// One with nothing to run at start or in frames counts as started once it is
// awake on an active object, and one that waits for activation starts with it.
class Plain : public engine::Component {};

TEST_F(Lifecycle, AComponentWithNothingToStartIsStartedOnceAwakeAndActive) {
    auto& plain = scene().CreateObject("p").AddComponent<Plain>();
    auto& hidden = scene().CreateObject("h");
    hidden.SetActive(false);
    auto& waiting = hidden.AddComponent<Plain>();
    auto& quiet = scene().CreateObject("q").AddComponent<Quiet>();
    EXPECT_TRUE(plain.HasStarted());
    EXPECT_FALSE(waiting.HasStarted());
    EXPECT_FALSE(quiet.HasStarted());  // its Start runs with the next frame
    Frame();
    EXPECT_TRUE(quiet.started);
    EXPECT_FALSE(waiting.HasStarted());
    hidden.SetActive(true);
    // Activation alone makes it count as started, with no frame in between. The frame before this
    // had no effect on it, since its object was still inactive.
    EXPECT_TRUE(waiting.HasStarted());
}

TEST_F(Lifecycle, AComponentEnabledOrActivatedLaterStillStartsBeforeItsFirstUpdate) {
    auto& disabledObject = scene().CreateObject("later");
    disabledObject.SetActive(false);
    auto& onInactive = disabledObject.AddComponent<Recorder>(journal, "a");
    auto& disabled = scene().CreateObject("b").AddComponent<Recorder>(journal, "b");
    // The component awoke in AddComponent but is switched off before any frame, so its Start is
    // still owed when it is enabled again.
    disabled.SetEnabled(false);
    Frames(2);
    journal.clear();
    disabledObject.SetActive(true);
    disabled.SetEnabled(true);
    Frame();
    // Only "a" has Awake here, because "b" awoke on creation, before the journal was cleared. Both
    // Starts come before the first Update, so a late starter never updates unstarted and the
    // frame's phases do not interleave.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:OnEnable", "a:Start", "b:Start",
                                                 "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
    (void)onInactive;
}

}  // namespace
}  // namespace enginetest
