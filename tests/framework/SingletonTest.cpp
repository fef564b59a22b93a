// The service registry: what it caches, when it searches again and when it
// runs Initialize.
#include <gtest/gtest.h>

#include <typeinfo>

#include "FrameworkFixture.h"
#include "board/EventBinders.h"
#include "framework/IGameManagerEventBinder.h"
#include "framework/Singleton.h"

namespace {

using brenvo_core::Singleton;

// Tests how the registry finds or makes a service, remembers it and initialises it. Components
// must already be in the scene and are searched for there, while a plain class is constructed by
// the registry itself. The helper classes count their Initialize calls, so a second search or a
// second set-up shows up as a wrong number. Several tests clear the cache midway, because a
// remembered entry is otherwise not looked up again, even after its object is destroyed.
class CountingManager : public engine::Component, public brenvo_core::IInitializable {
public:
    void Initialize() override { ++initializeCalls; }
    int initializeCalls = 0;
};

// It is not a Component, so the registry has to construct it. The counters are static and keep
// their values from one test to the next, so tests compare them with a reading taken beforehand.
class PlainService : public brenvo_core::IInitializable {
public:
    PlainService() { ++constructed; }
    void Initialize() override { ++initialized; }
    static inline int constructed = 0;
    static inline int initialized = 0;
};

// Looks itself up while initializing, as a manager reaching its own helpers might.
class SelfLookingManager : public engine::Component, public brenvo_core::IInitializable {
public:
    void Initialize() override {
        // Counted before the inner lookup, so a nested second Initialize would show as a count
        // above 1.
        ++initializeCalls;
        // This works only if the registry remembers the object before it calls Initialize.
        // Otherwise the inner lookup would start another initialisation, and that one another,
        // without end.
        seenFromInside = Singleton::Get<SelfLookingManager>();
    }
    int initializeCalls = 0;
    SelfLookingManager* seenFromInside = nullptr;
};

class SingletonTest : public frameworktest::FrameworkFixture {};

TEST_F(SingletonTest, SceneObjectIsFoundOnceAndInitializedOnce) {
    auto& manager = scene().CreateObject("Manager").AddComponent<CountingManager>();
    EXPECT_EQ(Singleton::Get<CountingManager>(), &manager);
    EXPECT_EQ(Singleton::Get<CountingManager>(), &manager);
    EXPECT_EQ(manager.initializeCalls, 1);
}

TEST_F(SingletonTest, MissingSceneObjectIsNotCachedSoALaterLookupFindsIt) {
    // The null result must not be remembered, or the manager added next would never be found.
    EXPECT_EQ(Singleton::Get<CountingManager>(), nullptr);
    auto& manager = scene().CreateObject("Manager").AddComponent<CountingManager>();
    EXPECT_EQ(Singleton::Get<CountingManager>(), &manager);
    EXPECT_EQ(manager.initializeCalls, 1);
}

TEST_F(SingletonTest, CacheKeepsTheFirstObjectUntilRemoved) {
    auto& first = scene().CreateObject("First").AddComponent<CountingManager>();
    ASSERT_EQ(Singleton::Get<CountingManager>(), &first);

    // A destroyed cached object reads as absent; the cache does not search again by itself.
    auto& second = scene().CreateObject("Second").AddComponent<CountingManager>();
    // A frame follows the call so that the destruction is carried out before the lookup.
    engine::Destroy(first.gameObject());
    engine.RunFrame(0.1f);
    EXPECT_EQ(Singleton::Get<CountingManager>(), nullptr);

    // Only after this does the registry search the scene again, and the second object, which was
    // there all along, is found and initialised.
    Singleton::Remove<CountingManager>();
    EXPECT_EQ(Singleton::Get<CountingManager>(), &second);
    EXPECT_EQ(second.initializeCalls, 1);
}

TEST_F(SingletonTest, RemoveAllEmptiesEveryCache) {
    auto& manager = scene().CreateObject("Manager").AddComponent<CountingManager>();
    Singleton::Get<CountingManager>();
    Singleton::Get<PlainService>();
    auto binders = Singleton::GetImplementationsOf<brenvo_core::IGameManagerEventBinder>();
    const int constructedBefore = PlainService::constructed;

    Singleton::RemoveAll();

    EXPECT_EQ(Singleton::Get<CountingManager>(), &manager);
    // One call came from the lookup before RemoveAll() and one from the lookup after it: the
    // object is the same, but the registry has forgotten that it was initialised.
    EXPECT_EQ(manager.initializeCalls, 2);
    Singleton::Get<PlainService>();
    EXPECT_EQ(PlainService::constructed, constructedBefore + 1);
    // Compared by address: a different object in first place shows that the binders were made
    // anew.
    EXPECT_NE(Singleton::GetImplementationsOf<brenvo_core::IGameManagerEventBinder>()[0], binders[0]);
}

TEST_F(SingletonTest, PlainObjectIsCreatedAndInitializedOnce) {
    const int constructedBefore = PlainService::constructed;
    const int initializedBefore = PlainService::initialized;
    PlainService* first = Singleton::Get<PlainService>();
    EXPECT_EQ(Singleton::Get<PlainService>(), first);
    // Both ways of asking lead to the same instance, so plain objects have one cache and not two.
    EXPECT_EQ(Singleton::GetPlainObject<PlainService>().get(), first);
    EXPECT_EQ(PlainService::constructed - constructedBefore, 1);
    EXPECT_EQ(PlainService::initialized - initializedBefore, 1);
}

TEST_F(SingletonTest, LookupFromInsideInitializeGetsTheSameInstance) {
    auto& manager = scene().CreateObject("Manager").AddComponent<SelfLookingManager>();
    EXPECT_EQ(Singleton::Get<SelfLookingManager>(), &manager);
    EXPECT_EQ(manager.initializeCalls, 1);
    EXPECT_EQ(manager.seenFromInside, &manager);
}

TEST_F(SingletonTest, InterfaceTypeCannotBeLookedUp) {
    try {
        Singleton::Get<brenvo_core::IInitializable>();
        // Reached only when the lookup does not throw. FAIL() records the failure and returns from
        // the test.
        FAIL() << "expected an error";
    } catch (const brenvo_core::NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "brenvo_core::IInitializable cannot be created in Singleton module.");
    }
}

TEST_F(SingletonTest, BindersAreCreatedOnceInTheirFixedOrder) {
    auto first = Singleton::GetImplementationsOf<brenvo_core::IGameManagerEventBinder>();
    auto second = Singleton::GetImplementationsOf<brenvo_core::IGameManagerEventBinder>();
    // ASSERT and not EXPECT, because the loop below uses this size to index expected[], which has
    // seven entries; a longer list would read past its end.
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first, second);

    const std::type_info* expected[] = {
        &typeid(game::AudioManagerEventBinding), &typeid(game::GameManagerEventBinding),
        &typeid(game::InputManagerEventBinding), &typeid(game::LevelManagerEventBinding),
        &typeid(game::ScoreManagerEventBinding), &typeid(game::UIManagerEventBinding),
        &typeid(game::UpgradeManagerEventBinding),
    };
    for (size_t i = 0; i < first.size(); ++i) {
        // Applied to a reference to a polymorphic type, typeid gives the class of the actual
        // object, so the loop checks the concrete binder in each place.
        const auto& binder = *first[i];
        EXPECT_EQ(typeid(binder), *expected[i]) << "binder " << i;
    }
}

}  // namespace
