// Loading scenes by name, background loads with held activation, and objects
// that survive loads.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.h"

using ::testing::Contains;
using namespace engine;
using enginetest::Recorder;

namespace {

// Owns its engine instead of using the shared fixture, so each test starts with two registered
// scenes and "Loading_Scene" active. Each scene holds one root object whose Recorder writes under
// the scene's name.
class Scenes : public ::testing::Test {
protected:
    Scenes() {
        // The names are string literals, so the pointer captured by the builder stays valid after
        // the loop. The builder runs on every load of its scene, not once.
        for (const char* name : {"Loading_Scene", "Game_Scene"})
            engine.Scenes().Register(name, [this, name](Scene& s) {
                s.CreateObject(std::string(name) + " root").AddComponent<Recorder>(journal, name);
            });
        // With no scene active yet, the load takes effect at once instead of at the end of a
        // frame; the tests rely on an active scene without running one. The clear then drops the
        // root's Awake and OnEnable.
        engine.Scenes().LoadScene("Loading_Scene");
        journal.clear();
    }
    // Member order matters. Members are destroyed in reverse, so the engine goes first, while the
    // journal its Recorders refer to and the log still exist.
    LogCapture log;
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(Scenes, LoadByNameReplacesTheSceneAtTheEndOfTheFrame) {
    Scene* loading = engine.ActiveScene();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->Name(), "Loading_Scene");
    // This frame gets the root's Start out of the way, so the list checked later begins with
    // Update.
    engine.RunFrame(0.1f);
    journal.clear();

    EXPECT_TRUE(engine.Scenes().LoadScene("Game_Scene"));
    EXPECT_EQ(engine.ActiveScene()->Name(), "Loading_Scene");  // not yet
    EXPECT_TRUE(journal.empty());
    engine.RunFrame(0.1f);
    EXPECT_EQ(engine.ActiveScene()->Name(), "Game_Scene");
    // The old scene finishes its frame and is torn down completely before the new scene's first
    // Awake. The new root's Start waits for the next frame.
    EXPECT_THAT(journal, ::testing::ElementsAre("Loading_Scene:Update", "Loading_Scene:LateUpdate",
                                                "Loading_Scene:OnDisable", "Loading_Scene:OnDestroy",
                                                "Game_Scene:Awake", "Game_Scene:OnEnable"));
    journal.clear();
    engine.RunFrame(0.1f);
    EXPECT_THAT(journal, Contains("Game_Scene:Start"));
}

TEST_F(Scenes, UnknownNameLogsAnErrorAndKeepsTheScene) {
    EXPECT_FALSE(engine.Scenes().LoadScene("Menu_Scene"));
    // An unknown name still yields an operation, already done, so code that waits on it does not
    // wait for ever. Each of the two calls logs its own error, hence the count of 2.
    auto op = engine.Scenes().LoadSceneAsync("Menu_Scene");
    EXPECT_TRUE(op->IsDone());
    engine.RunFrame(0.1f);
    EXPECT_EQ(engine.ActiveScene()->Name(), "Loading_Scene");
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Menu_Scene"));
}

TEST_F(Scenes, BackgroundLoadHoldsAtPointNineUntilAllowed) {
    auto op = engine.Scenes().LoadSceneAsync("Game_Scene");
    // Set before the first frame runs, so the load has no chance to activate the scene.
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) engine.RunFrame(0.1f);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine.ActiveScene()->Name(), "Loading_Scene");

    op->allowSceneActivation = true;
    // Loading has already finished, so one frame after the permission is enough to swap the
    // scenes.
    engine.RunFrame(0.1f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine.ActiveScene()->Name(), "Game_Scene");
    EXPECT_THAT(journal, Contains("Loading_Scene:OnDestroy"));
}

TEST_F(Scenes, BackgroundLoadProgressRisesFrameByFrame) {
    auto op = engine.Scenes().LoadSceneAsync("Game_Scene");
    float last = op->Progress();
    while (!op->IsDone()) {
        engine.RunFrame(0.1f);
        // Each frame must bring a strict rise, including the one that activates the scene and
        // takes progress past 0.9.
        EXPECT_GT(op->Progress(), last);
        last = op->Progress();
    }
    EXPECT_EQ(engine.ActiveScene()->Name(), "Game_Scene");
}

TEST_F(Scenes, DontDestroyOnLoadObjectsSurvive) {
    GameObject& manager = engine.ActiveScene()->CreateObject("AdsManager");
    manager.AddComponent<Recorder>(journal, "ads");
    GameObject& child = engine.ActiveScene()->CreateObject("child", &manager.transform());
    Ref<GameObject> managerRef(&manager), childRef(&child);
    engine.Scenes().DontDestroyOnLoad(child);  // moves its root along
    // Two loads in a row replace the active scene twice, which shows that the persistent objects
    // do not merely outlast the first one.
    engine.Scenes().LoadScene("Game_Scene");
    engine.RunFrame(0.1f);
    engine.Scenes().LoadScene("Loading_Scene");
    engine.RunFrame(0.1f);
    EXPECT_TRUE(managerRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(&manager.scene(), &engine.Scenes().PersistentScene());
    // The "ads" Recorder is older than the new root's, yet the root is returned: the engine-wide
    // look-up tries the active scene before the persistent one.
    EXPECT_EQ(engine.FindObjectOfType<Recorder>()->gameObject().Name(), "Loading_Scene root");
    EXPECT_THAT(journal, ::testing::Not(Contains("ads:OnDestroy")));
    EXPECT_THAT(journal, Contains("ads:Update"));
}

// Typed look-ups answer in creation order, also for objects that arrive in
// a scene after newer ones of their type were made there.
struct Marker : Component {};

TEST_F(Scenes, MovedObjectsAreFoundInCreationOrder) {
    Scene& persistent = engine.Scenes().PersistentScene();
    GameObject& older = engine.ActiveScene()->CreateObject("older");
    // Creation order across both scenes is first, newer, marker, second. The components of "older"
    // lie around "newer", so appending them on the move would give newer, first, second; they have
    // to be merged by age.
    auto* first = &older.AddComponent<Recorder>(journal, "first");
    auto* newer = &persistent.CreateObject("newer").AddComponent<Recorder>(journal, "newer");
    auto* marker = &older.AddComponent<Marker>();
    auto* second = &older.AddComponent<Recorder>(journal, "second");
    engine.Scenes().DontDestroyOnLoad(older);
    EXPECT_EQ(persistent.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{first, newer, second}));
    EXPECT_EQ(persistent.FindObjectOfType<Recorder>(), first);
    EXPECT_EQ(engine.ActiveScene()->FindObjectsOfType<Recorder>().size(), 1u);  // the scene's own root
    // The walk over all components, and their count, follow moves and destruction.
    EXPECT_EQ(persistent.Components(), (std::vector<Component*>{first, newer, marker, second}));
    EXPECT_EQ(persistent.ComponentCount(), 4u);
    EXPECT_EQ(engine.ActiveScene()->ComponentCount(), 1u);
    // Removes one component on its own and another with its whole object, so the list and the
    // count are checked for both ways of leaving.
    Destroy(*second);
    Destroy(newer->gameObject());
    engine.RunFrame(0.1f);
    EXPECT_EQ(persistent.Components(), (std::vector<Component*>{first, marker}));
    EXPECT_EQ(persistent.ComponentCount(), 2u);
}

// A renderer moved to another scene leaves the reader of its old scene (which
// forgets its slot) and is new to the reader of the scene it joins.
TEST_F(Scenes, MovedRenderersChangeReaders) {
    Scene& from = *engine.ActiveScene();
    Scene& to = engine.Scenes().PersistentScene();
    // Only the addresses of these ints matter: they tell the two readers apart.
    const int readerOfFrom = 0, readerOfTo = 0;
    from.RendererChanges().Claim(&readerOfFrom);
    to.RendererChanges().Claim(&readerOfTo);
    GameObject& root = from.CreateObject("root");
    MeshRenderer& parent = root.AddComponent<MeshRenderer>();
    MeshRenderer& child = from.CreateObject("child", &root.transform()).AddComponent<MeshRenderer>();
    parent.renderSlot = 4;  // as a reader that has drawn them keeps them
    child.renderSlot = 9;
    // Drops what creating the renderers reported, so the entries checked below come from the move
    // alone.
    from.RendererChanges().Clear();
    // Passing the child moves its root and everything under it, so both renderers change scene.
    engine.Scenes().DontDestroyOnLoad(child.gameObject());
    EXPECT_EQ(from.Renderers(), std::vector<MeshRenderer*>{});
    EXPECT_EQ(to.Renderers(), (std::vector<MeshRenderer*>{&parent, &child}));
    std::vector<std::uint32_t> removed = from.RendererChanges().removed;
    // Sorted because the order in which the slots are reported is not part of the rule. The
    // pointers below are sorted on both sides for the same reason.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::uint32_t>{4, 9}));
    // The old scene must not keep the moved renderers in its changed list, or its reader would go
    // on to use objects that now belong to another scene.
    EXPECT_EQ(from.RendererChanges().changed, std::vector<MeshRenderer*>{});
    std::vector<MeshRenderer*> changed = to.RendererChanges().changed;
    std::sort(changed.begin(), changed.end());
    std::vector<MeshRenderer*> both{&parent, &child};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(changed, both);
    // A slot number means something only to the reader that gave it, so it is reset when the
    // renderer changes scene.
    EXPECT_EQ(child.renderSlot, MeshRenderer::kNoSlot);
    Destroy(child);
    engine.RunFrame(0.1f);
    EXPECT_EQ(to.Renderers(), std::vector<MeshRenderer*>{&parent});
}

TEST_F(Scenes, ObjectDestroyedThenMovedIsStillDestroyed) {
    GameObject& o = engine.ActiveScene()->CreateObject("o");
    o.AddComponent<Recorder>(journal, "o");
    Ref<GameObject> ref(&o);
    Destroy(o);
    // The object is marked in one scene and moved to another before the frame ends. The pending
    // destruction has to travel with it, or the persistent scene would keep it.
    engine.Scenes().DontDestroyOnLoad(o);
    engine.RunFrame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_THAT(journal, Contains("o:OnDestroy"));
    EXPECT_EQ(engine.Scenes().PersistentScene().ObjectCount(), 0u);
}

}  // namespace
