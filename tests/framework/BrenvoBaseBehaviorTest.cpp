// The tagged base component, its contact handlers and the type tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/ShowcaseWalker.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "framework/CollisionFactory.h"
#include "framework/FrameworkFixture.h"
#include "board/GameManager.h"
#include "framework/TypeExtensions.h"

using namespace brenvo_core;

namespace {

// Checks how components that carry a tag meet the handlers registered for their class. Two empty
// component types and three handlers let a locally built factory be tested by calling its handlers
// directly, and the recording ones write to a shared list that must be set up first. A later test
// runs the engine, so that real contacts decide where a walking object stops. The type tests at
// the end are settled while compiling.
class Crate : public BrenvoBaseBehavior {};
class Barrel : public BrenvoBaseBehavior {};

// Points at a local list of the test that uses it. The recording handlers dereference it
// unchecked, so it is set before they are called and cleared at the end of that test.
std::vector<std::string>* g_heard = nullptr;
class CrateSounds : public BrenvoCollision<Crate> {
public:
    void OnBrenvoTriggerEnter(BrenvoBaseBehavior& self, engine::Collider& o) override {
        g_heard->push_back(self.BrenvoTag() + " sounds +" + o.gameObject().Name());
    }
};
class CrateMarks : public BrenvoCollision<Crate> {
public:
    void OnBrenvoTriggerEnter(BrenvoBaseBehavior&, engine::Collider&) override { g_heard->push_back("marks"); }
};
// Overrides nothing because it is only counted: it has to land under Barrel and stay out of
// Crate's list.
class BarrelRolls : public BrenvoCollision<Barrel> {};

class BaseBehavior : public frameworktest::FrameworkFixture {};

TEST_F(BaseBehavior, TagsItsObjectWithItsClassNameAndKeepsBothTagsTogether) {
    engine::GameObject& o = scene().CreateObject("hero");
    auto& walker = o.AddComponent<game::ShowcaseWalker>();
    // No tag was set by hand: the component takes its class name, without the namespace, and
    // passes it on to the object.
    EXPECT_EQ(walker.BrenvoTag(), "ShowcaseWalker");
    EXPECT_EQ(o.Tag(), "ShowcaseWalker");
    walker.SetBrenvoTag("Player");
    EXPECT_EQ(o.Tag(), "Player");
}

TEST_F(BaseBehavior, FactoryGroupsOneHandlerPerClassBySelfTypeInListOrder) {
    std::vector<std::string> heard;
    g_heard = &heard;
    // Barrel's handler sits between the two for Crate, so the check on the recorded lines also
    // shows that grouping keeps the list order within one class.
    const CollisionFactory factory({[]() -> std::shared_ptr<IBrenvoCollision> { return std::make_shared<CrateSounds>(); },
                                    []() -> std::shared_ptr<IBrenvoCollision> { return std::make_shared<BarrelRolls>(); },
                                    []() -> std::shared_ptr<IBrenvoCollision> { return std::make_shared<CrateMarks>(); }});
    const auto& crate = factory.HandlersOf(typeid(Crate));
    ASSERT_EQ(crate.size(), 2u);
    engine::GameObject& o = scene().CreateObject("c");
    auto& c = o.AddComponent<Crate>();
    auto& probe = scene().CreateObject("probe").AddComponent<engine::SphereCollider>();
    for (auto& h : crate) h->OnBrenvoTriggerEnter(c, probe);
    EXPECT_THAT(heard, ::testing::ElementsAre("Crate sounds +probe", "marks"));
    EXPECT_EQ(factory.HandlersOf(typeid(Barrel)).size(), 1u);
    // A type that no handler names gives an empty list, not an error.
    EXPECT_TRUE(factory.HandlersOf(typeid(BaseBehavior)).empty());
    // The program's own list: the walker has its handler, other classes none.
    EXPECT_EQ(CollisionFactory::Get(typeid(game::ShowcaseWalker)).size(), 1u);
    EXPECT_TRUE(CollisionFactory::Get(typeid(Crate)).empty());
    g_heard = nullptr;
}

// The walker's handler hears real contacts: it stops at a wall, not at a trigger.
TEST_F(BaseBehavior, ContactsReachTheHandlersOfTheClass) {
    engine::GameObject& hero = scene().CreateObject("hero");
    hero.AddComponent<engine::SphereCollider>().radius = 0.3f;
    auto& walker = hero.AddComponent<game::ShowcaseWalker>();
    engine::GameObject& mist = scene().CreateObject("mist");
    mist.transform().SetPosition({0, 0, 2});
    auto& mistBox = mist.AddComponent<engine::BoxCollider>();
    mistBox.isTrigger = true;
    engine::GameObject& wall = scene().CreateObject("wall");
    wall.transform().SetPosition({0, 0, 5});
    // Half the depth of 0.5 puts the near face at 5 - 0.25 = 4.75, the upper limit checked below.
    wall.AddComponent<engine::BoxCollider>().size = {4, 2, 0.5f};

    // The target lies behind the wall, so a walker at rest before 4.75 was stopped by the contact
    // and did not simply arrive.
    walker.WalkTo({0, 0, 10});
    engine.RunFor(5.0f);
    EXPECT_FALSE(walker.IsWalking());
    const float z = hero.transform().Position().z;
    EXPECT_GT(z, 4.0f);  // through the mist
    EXPECT_LT(z, 4.75f);  // stopped at the wall's face
}

// How the framework's type tests read in C++.
static_assert(IsEngineObject<game::ShowcaseWalker> && !IsEngineObject<game::ShowcaseWalkerCollision>);
static_assert(IsPlainObject<game::ShowcaseWalkerCollision> && IsPlainObject<int> && !IsPlainObject<IBrenvoCollision>);
static_assert(IsScriptComponent<Crate> && !IsScriptComponent<engine::GameObject>);
static_assert(CheckIfImplements<ITaggable, Crate> && CheckIfImplements<Crate, Crate> && !CheckIfImplements<Crate, Barrel>);

}  // namespace
