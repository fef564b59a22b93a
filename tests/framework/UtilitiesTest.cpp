// The list and random operations, named-template copies and the tag registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

#include "FrameworkFixture.h"
#include "content/ShowcaseWalker.h"
#include "framework/CloneObject.h"
#include "framework/InstantiateManager.h"
#include "framework/ListExtensions.h"
#include "framework/RandomExtension.h"
#include "framework/TagHelper.h"

namespace frameworktest {
namespace {

using List = std::vector<int>;

// Each row runs one operation on a copy of its list. With duplicates the first match counts:
// putting 9 before 2 in {1, 2, 2} gives {1, 9, 2, 2}. An anchor that is absent is no error; the
// new item then goes to the front, for the "after" form as well.
TEST(ListExtensions, InsertionsAroundAnItem) {
    struct Case { const char* name; List list; void (*op)(List&); List expected; };
    const Case cases[] = {
        {"front", {1, 2}, [](List& l) { brenvo_core::BvAddToFront(l, 9); }, {9, 1, 2}},
        {"before", {1, 2, 2}, [](List& l) { brenvo_core::BvAddBeforeOf(l, 2, 9); }, {1, 9, 2, 2}},
        {"before absent", {1, 2}, [](List& l) { brenvo_core::BvAddBeforeOf(l, 7, 9); }, {9, 1, 2}},
        {"after", {1, 2, 2}, [](List& l) { brenvo_core::BvAddAfterOf(l, 2, 9); }, {1, 2, 9, 2}},
        {"after last", {1, 2}, [](List& l) { brenvo_core::BvAddAfterOf(l, 2, 9); }, {1, 2, 9}},
        {"after absent", {1, 2}, [](List& l) { brenvo_core::BvAddAfterOf(l, 7, 9); }, {9, 1, 2}},
    };
    for (const Case& c : cases) {
        List list = c.list;
        c.op(list);
        EXPECT_EQ(list, c.expected) << c.name;
    }
}

TEST(ListExtensions, RandomPicksAndShufflesKeepTheElements) {
    // A fixed seed makes the run repeatable, which the count of distinct orders below depends on.
    engine::Random::Global().Seed(11);
    List one{4};
    brenvo_core::BvShuffle(one);
    EXPECT_EQ(one, List{4});

    List list{1, 2, 3, 4, 5, 6, 7, 8};
    std::set<List> orders;
    for (int i = 0; i < 20; ++i) {
        List shuffled = list;
        brenvo_core::BvShuffle(shuffled);
        orders.insert(shuffled);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, list);
    }
    // Eight different items have 40320 orders, so 20 shuffles rarely repeat one. A shuffle that
    // did nothing would leave a single order in the set.
    EXPECT_GT(orders.size(), 15u);

    List twice{5, 3, 5};
    // A multiset, because 5 occurs twice and a plain set would hide a lost duplicate. The loop
    // ends only if each call really removes the item it returns.
    std::multiset<int> taken;
    while (!twice.empty()) taken.insert(brenvo_core::BvRandomItemRemove(twice));
    EXPECT_EQ(taken, (std::multiset<int>{3, 5, 5}));
    List empty;
    EXPECT_THROW(brenvo_core::BvRandomItem(empty), std::out_of_range);
}

TEST(RandomExtension, BoundsAndTheIncludeUpperFlag) {
    engine::Random::Global().Seed(3);
    std::set<int> without, with;
    // With 300 draws from at most three values, missing one by chance is practically impossible,
    // so the sets can be compared exactly. The flag decides whether the upper bound 5 can come up.
    for (int i = 0; i < 300; ++i) {
        int v = 0;
        brenvo_core::BvGetRandomInt(v, 3, 5, false);
        without.insert(v);
        brenvo_core::BvGetRandomInt(v, 3, 5, true);
        with.insert(v);
    }
    EXPECT_EQ(without, (std::set<int>{3, 4}));
    EXPECT_EQ(with, (std::set<int>{3, 4, 5}));
    for (int i = 0; i < 100; ++i) {
        float f = 0;
        brenvo_core::BvGetRandomFloat(f, -1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        // The argument 3 is the number of enumerators, not the last value, so the highest result
        // allowed is C, which is 2.
        enum class Kind { A, B, C };
        const Kind k = brenvo_core::BvGetRandomEnum<Kind>(3);
        EXPECT_LE(static_cast<int>(k), 2);
    }
}

class Clones : public FrameworkFixture {
protected:
    // Registers "Spark" twice on purpose. Only the second template sets a tag, so the tag of a
    // clone tells which of the two made it.
    brenvo_core::InstantiateManager& MakeManager() {
        auto& manager = scene().CreateObject("InstantiateManager").AddComponent<brenvo_core::InstantiateManager>();
        manager.templates = {{"Spark", [](engine::GameObject&) {}}, {"Smoke", [](engine::GameObject&) {}},
                             {"Spark", [](engine::GameObject& root) { root.SetTag("second"); }}};
        return manager;
    }
};

TEST_F(Clones, CopiesByNameDestroyedNowOrLater) {
    brenvo_core::InstantiateManager& manager = MakeManager();
    brenvo_core::CloneObject spark("Spark");
    // The reference turns false once its object is destroyed, which is how the checks below
    // observe destruction without touching a dead object.
    engine::Ref<engine::GameObject> kept = spark.GetClone({1, 2, 3});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Name(), "Spark");
    EXPECT_EQ(kept->Tag(), "Untagged");  // the first of the two "Spark" templates
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Two templates are named \"Spark\""));
    EXPECT_EQ(kept->transform().Position(), engine::Vec3(1, 2, 3));
    EXPECT_TRUE(manager.IsCloneKept(spark.CloneInstanceID));

    // A clone with a lifetime of one second: still there after 0.9 s, gone after 1.1 s.
    engine::Ref<engine::GameObject> timed = manager.GetClone("Smoke", true, 1.0f);
    engine.RunFor(0.9f);
    EXPECT_TRUE(timed);
    engine.RunFor(0.2f);
    EXPECT_FALSE(timed);

    // The id picks the clone to destroy. The result is checked after a frame has run, and the
    // manager must have forgotten the id by then too.
    spark.DestroyClone(nullptr, spark.CloneInstanceID);
    engine.RunFrame(0.02f);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(manager.IsCloneKept(spark.CloneInstanceID));

    EXPECT_EQ(manager.GetClone("Fire"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Prefab dictionary doesn't contains key: Fire"));
}

TEST_F(Clones, WithoutAManagerNothingIsMade) {
    brenvo_core::CloneObject spark("Spark");
    EXPECT_EQ(spark.GetClone(), nullptr);
    // With no manager in the scene both calls do nothing, and the missing manager is not logged as
    // an error.
    spark.DestroyClone(nullptr, engine::EventArgs{});
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Clones, TagsNameTheComponentClass) {
    auto& walker = scene().CreateObject("Walker").AddComponent<game::ShowcaseWalker>();
    EXPECT_TRUE(brenvo_core::TagHelper::Check(walker, walker.gameObject().Tag()));
    // The name of a base class is not accepted for a derived component; only its own class name
    // matches.
    EXPECT_FALSE(brenvo_core::TagHelper::Check(walker, "BrenvoBaseBehavior"));
    EXPECT_TRUE(brenvo_core::TagHelper::Check<game::ShowcaseWalker>("ShowcaseWalker"));
    EXPECT_FALSE(brenvo_core::TagHelper::Check<game::ShowcaseWalker>("BrenvoBaseBehavior"));
    // A matching class name alone is not enough: InstantiateManager is refused even under its own
    // name.
    EXPECT_FALSE(brenvo_core::TagHelper::Check<brenvo_core::InstantiateManager>("InstantiateManager"));
}

}  // namespace
}  // namespace frameworktest
