// The object pool: made up front, handed out and taken back, grown when empty.
#include <gtest/gtest.h>

#include <set>

#include "FrameworkFixture.h"
#include "framework/PoolItemExample.h"
#include "framework/PoolManager.h"

namespace frameworktest {
namespace {

using brenvo_core::PoolItemExample;
using brenvo_core::PoolManager;

// Counts items through the manager's child objects and calls through the log lines of the sample
// item.
class Pool : public FrameworkFixture {
protected:
    // A pool of five sample items, filled on the registry's first lookup.
    PoolManager& MakePool(int size = 5) {
        auto& manager = scene().CreateObject("PoolManager").AddComponent<PoolManager>();
        manager.poolObjectList.push_back(brenvo_core::PoolObject::Of<PoolItemExample>(
            {"Coin", [](engine::GameObject& root) { root.AddComponent<PoolItemExample>(); }}, size));
        // The lookup has to come before any count, because it is what fills the pool; the
        // reference returned is the registered manager.
        return *brenvo_core::Singleton::Get<PoolManager>();
    }
    // Items stay children of the manager whether they are waiting or handed out, so this is the
    // number ever made, not the number free.
    static size_t Count(const PoolManager& manager) { return manager.transform().Children().size(); }
    // Counts exact matches only, so a longer message that merely contains the line is not
    // included.
    int Logged(const std::string& line) const {
        int n = 0;
        for (const engine::LogEntry& e : log.Entries()) n += e.message == line;
        return n;
    }
};

// The set drops duplicates, so a size of 5 proves that the pool handed out five different items.
TEST_F(Pool, ItemsAreMadeHiddenUpFrontAndHandedOutShown) {
    PoolManager& pool = MakePool();
    ASSERT_EQ(Count(pool), 5u);
    for (engine::Transform* child : pool.transform().Children()) EXPECT_FALSE(child->gameObject().ActiveSelf());

    std::set<PoolItemExample*> out;
    for (int i = 0; i < 5; ++i) {
        PoolItemExample* item = pool.GetObject<PoolItemExample>();
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->gameObject().ActiveSelf());
        out.insert(item);
    }
    EXPECT_EQ(out.size(), 5u);
    EXPECT_EQ(Logged("Pool"), 5);
    EXPECT_EQ(Count(pool), 5u);  // nothing new while some were left
}

// The sixth request finds the pool empty and takes it from 5 to 15 items. Nine more use up the
// rest without growth, and the 16th request takes it to 25.
TEST_F(Pool, AnExhaustedPoolGrowsByTen) {
    PoolManager& pool = MakePool();
    for (int i = 0; i < 5; ++i) pool.GetObject<PoolItemExample>();
    PoolItemExample* sixth = pool.GetObject<PoolItemExample>();
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(Count(pool), 15u);
    for (int i = 0; i < 9; ++i) pool.GetObject<PoolItemExample>();
    EXPECT_EQ(Count(pool), 15u);
    pool.GetObject<PoolItemExample>();
    EXPECT_EQ(Count(pool), 25u);
}

// With two items, hiding the first puts it behind the second. The next two requests therefore
// return b and then a, and the pool does not grow.
TEST_F(Pool, HiddenItemsGoToTheEndOfTheLineAndComeBack) {
    PoolManager& pool = MakePool(2);
    PoolItemExample* a = pool.GetObject<PoolItemExample>();
    pool.HideObject(*a);
    EXPECT_FALSE(a->gameObject().ActiveSelf());
    EXPECT_EQ(Logged("Hide"), 1);
    PoolItemExample* b = pool.GetObject<PoolItemExample>();
    EXPECT_NE(b, a);  // the one waiting longer goes first
    EXPECT_EQ(pool.GetObject<PoolItemExample>(), a);
    EXPECT_EQ(Count(pool), 2u);
}

// The second HideObject only logs a warning. Had it queued the item again, the line would be b, a,
// a and three requests would give two distinct items; instead the third request makes the pool
// grow and all three differ.
TEST_F(Pool, TakingBackWhatIsNotOutChangesNothing) {
    PoolManager& pool = MakePool(2);
    PoolItemExample* a = pool.GetObject<PoolItemExample>();
    pool.HideObject(*a);
    pool.HideObject(*a);  // twice: it must not wait in line twice
    EXPECT_EQ(Logged("Hide"), 1);
    EXPECT_EQ(log.Warnings().size(), 1u);
    std::set<PoolItemExample*> out{pool.GetObject<PoolItemExample>(), pool.GetObject<PoolItemExample>(),
                                   pool.GetObject<PoolItemExample>()};
    EXPECT_EQ(out.size(), 3u);
}

// Meets the poolable interface but is never registered with a pool, so the lookup fails on its
// type alone.
struct Stranger : engine::Component, brenvo_core::IPoolable {
    void Pool() override {}
    void Drop() override {}
};

// The request returns null and logs an error. The unchanged count shows that the existing pool
// neither grew nor handed out an item of the wrong class.
TEST_F(Pool, AClassWithoutAPoolGetsNothing) {
    PoolManager& pool = MakePool();
    EXPECT_EQ(pool.GetObject<Stranger>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No pool holds objects of"));
    EXPECT_EQ(Count(pool), 5u);
}

}  // namespace
}  // namespace frameworktest
