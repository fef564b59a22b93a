#include <gtest/gtest.h>

#include <memory>

#include "MonetizationFixture.h"
#include "framework/ActiveSaveData.h"
#include "framework/FunnelSetter.h"

namespace monetizationtest {
namespace {

using game::FunnelSetter;

class Funnel : public MonetizationFixture {
protected:
    Funnel() { brenvo_core::PublisherEvents::UseBackend(analytics); }
    void Press(int times) {
        for (int i = 0; i < times; ++i) FunnelSetter::UpdateFunnel();
    }
    int FunnelKey() { return engine.Preferences().GetInt("Funnel_Key", -100); }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    game::ActiveSaveData save;
};

TEST_F(Funnel, EveryFifthPressCompletesOneLevelAndStartsTheNext) {
    save.levelNumber = 0;
    FunnelSetter::Init(&save, 5);
    EXPECT_EQ(FunnelKey(), 1);  // a new install starts at level 1

    Press(4);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"started 1"}));
    EXPECT_EQ(save.currentCount, 4);

    Press(1);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"started 1", "completed 1 {}", "started 2"}));
    EXPECT_EQ(FunnelKey(), 2);

    Press(10);
    EXPECT_EQ(analytics->calls,
              (std::vector<std::string>{"started 1", "completed 1 {}", "started 2", "completed 2 {}", "started 3",
                                        "completed 3 {}", "started 4"}));
    EXPECT_EQ(FunnelKey(), 4);
    EXPECT_EQ(save.currentCount, 15);
    EXPECT_EQ(FunnelSetter::CurrentCount(), 15);
}

TEST_F(Funnel, CountAndLevelCarryOverARestart) {
    FunnelSetter::Init(&save, 5);
    Press(7);  // level 1 done, two presses into level 2
    analytics->calls.clear();

    // The next game start: the record keeps the count, "Funnel_Key" the level.
    game::ActiveSaveData reloaded;
    reloaded.currentCount = save.currentCount;
    reloaded.levelNumber = 3;
    FunnelSetter::Init(&reloaded, 5);
    Press(3);
    // The first press starts the stored level again, offset by the record's level number.
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"started 5", "completed 2 {}", "started 3"}));
    EXPECT_EQ(reloaded.currentCount, 10);
}

TEST_F(Funnel, CountThatCannotCompleteALevelIsRefused) {
    FunnelSetter::Init(&save, 0);
    EXPECT_EQ(log.Errors().size(), 1u);
    Press(2);  // would divide by zero
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"started 1", "completed 1 {}", "started 2",
                                                          "completed 2 {}", "started 3"}));
}

}  // namespace
}  // namespace monetizationtest
