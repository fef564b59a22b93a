// Multicast events: order, removal by handle, and changes made while raising.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Event.h"

using ::testing::ElementsAre;
using engine::Event;
using engine::HandlerId;

namespace {

struct Touch {
    int finger = 0;
};

TEST(Events, HandlersRunInTheOrderAddedWithSenderAndArgs) {
    Event<Touch> e;
    std::vector<std::string> calls;
    int sender = 0;
    e.Add([&](const void* s, const Touch& t) { calls.push_back("a" + std::to_string(t.finger) + (s == &sender ? "!" : "?")); });
    e.Add([&](const void*, const Touch& t) { calls.push_back("b" + std::to_string(t.finger)); });
    e.Raise(&sender, Touch{3});
    EXPECT_THAT(calls, ElementsAre("a3!", "b3"));
}

TEST(Events, RemoveByHandleTakesOutOnlyThatHandler) {
    Event<> e;
    std::vector<int> calls;
    HandlerId a = e.Add([&](const void*, const engine::EventArgs&) { calls.push_back(1); });
    e.Add([&](const void*, const engine::EventArgs&) { calls.push_back(2); });
    e.Add([&](const void*, const engine::EventArgs&) { calls.push_back(3); });
    e.Remove(a);
    e.Remove(a);      // twice: ignored
    e.Remove(12345);  // unknown: ignored
    e.Raise(nullptr);
    EXPECT_THAT(calls, ElementsAre(2, 3));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Events, ChangesWhileRaisingFollowTheRules) {
    Event<> e;
    std::vector<std::string> calls;
    HandlerId later = 0;
    e.Add([&](const void*, const engine::EventArgs&) {
        calls.push_back("first");
        e.Remove(later);  // not called after its removal
        e.Add([&](const void*, const engine::EventArgs&) { calls.push_back("added"); });  // next raise
    });
    HandlerId self = 0;
    self = e.Add([&](const void*, const engine::EventArgs&) {
        calls.push_back("once");
        e.Remove(self);  // a handler may remove itself
    });
    later = e.Add([&](const void*, const engine::EventArgs&) { calls.push_back("later"); });
    e.Raise(nullptr);
    EXPECT_THAT(calls, ElementsAre("first", "once"));
    calls.clear();
    e.Raise(nullptr);
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST(Events, ClearFromInsideAHandlerStopsTheRest) {
    Event<> e;
    std::vector<int> calls;
    e.Add([&](const void*, const engine::EventArgs&) {
        calls.push_back(1);
        e.Clear();
    });
    e.Add([&](const void*, const engine::EventArgs&) { calls.push_back(2); });
    e.Raise(nullptr);
    e.Raise(nullptr);
    EXPECT_THAT(calls, ElementsAre(1));
    EXPECT_TRUE(e.Empty());
}

TEST(Events, ThrowingHandlerLeavesTheEventUsable) {
    Event<> e;
    std::vector<int> calls;
    auto state = std::make_shared<int>(0);  // what a removed handler holds must be let go
    HandlerId bad = e.Add([state](const void*, const engine::EventArgs&) {
        throw std::runtime_error("UI Manager cannot be null");
    });
    e.Add([&](const void*, const engine::EventArgs&) { calls.push_back(2); });
    EXPECT_THROW(e.Raise(nullptr), std::runtime_error);
    e.Remove(bad);
    EXPECT_EQ(state.use_count(), 1);
    e.Raise(nullptr);
    EXPECT_THAT(calls, ElementsAre(2));
}

// The handler list grows, and moves, while a handler runs: order, removal and
// the rules hold all the same.
TEST(Events, ManyHandlersKeepTheRulesWhileTheListGrowsAndShrinks) {
    Event<> e;
    std::vector<int> calls;
    std::vector<HandlerId> ids;
    auto state = std::make_shared<int>(0);
    bool grow = true;
    ids.push_back(e.Add([&](const void*, const engine::EventArgs&) {
        calls.push_back(0);
        if (!grow) return;
        grow = false;
        // Enough to move the list while this handler runs.
        for (int i = 10; i < 40; ++i) e.Add([&calls, i](const void*, const engine::EventArgs&) { calls.push_back(i); });
    }));
    for (int i = 1; i < 5; ++i)
        ids.push_back(e.Add([&calls, i, state](const void*, const engine::EventArgs&) { calls.push_back(i); }));
    e.Raise(nullptr);
    EXPECT_THAT(calls, ElementsAre(0, 1, 2, 3, 4));  // those added during the raise wait

    calls.clear();
    e.Remove(ids[1]);
    e.Remove(ids[3]);
    e.Raise(nullptr);
    std::vector<int> expected{0, 2, 4};
    for (int i = 10; i < 40; ++i) expected.push_back(i);
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(state.use_count(), 3);  // the removed handlers let go of what they held

    e.Clear();
    EXPECT_EQ(state.use_count(), 1);
    EXPECT_TRUE(e.Empty());
}

}  // namespace
