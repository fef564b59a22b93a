// The level manager: the history of recent levels, the choice of the next
// level in order or at random, and the replacement of the level object.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/Level.h"
#include "framework/LevelManager.h"

namespace {

using game::LevelManager;

// A level template that names its object after its index.
engine::Template LevelTemplate(int index) {
    // The lambda holds its own copy of the index and runs for each object made from the template,
    // so a loaded level can be recognised by its object name.
    return {"Level", [index](engine::GameObject& root) {
                root.SetName("Level " + std::to_string(index));
                root.AddComponent<game::Level>();
            }};
}

// Supplies managers with numbered level templates and reads back which level is loaded through the
// name of its object.
class LevelManagerTest : public frameworktest::FrameworkFixture {
protected:
    // Ordered levels are named from 0 and random ones from 100, so "Level 101" can only be the
    // second entry of the random list.
    LevelManager& MakeManager(int levelCount, int randomLevelCount = 0) {
        auto& manager = scene().CreateObject("LevelManager").AddComponent<LevelManager>();
        for (int i = 0; i < levelCount; ++i) manager.levelList.push_back(LevelTemplate(i));
        for (int i = 0; i < randomLevelCount; ++i) manager.randomLevelList.push_back(LevelTemplate(100 + i));
        return manager;
    }

    // Returns "none" when no level is loaded, which lets the event journal record the state before
    // the first load.
    std::string CurrentLevelName(const LevelManager& manager) {
        return manager.CurrentLevel() ? manager.CurrentLevel()->gameObject().Name() : "none";
    }
};

TEST_F(LevelManagerTest, HistoryKeepsTheMostRecentDistinctLevels) {
    // With room for 3, loading 1, 2, 3, 4 drops the 1. Loading 3 again neither adds it nor moves
    // it to the end. With room for 2, the repeats of 1 and 0 leave {0, 1} as it is. A count of 0
    // keeps no history at all.
    const struct {
        const char* name;
        int previousLevelCount;
        std::vector<int> loads;
        std::deque<int> history;
    } cases[] = {
        {"oldest dropped", 3, {1, 2, 3, 4}, {2, 3, 4}},
        {"known index not added again", 3, {1, 2, 3, 4, 3}, {2, 3, 4}},
        {"repeat of a full history keeps it", 2, {0, 1, 1, 0}, {0, 1}},
        {"history off", 0, {1, 2, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own manager, so no history carries over from the case before.
        LevelManager& manager = MakeManager(5);
        manager.previousLevelCount = c.previousLevelCount;
        for (int level : c.loads) manager.LoadLevel(level);
        EXPECT_EQ(manager.PreviousLevelList(), c.history);
    }
}

// The journal shows that the before event still sees the old level as current, while the after
// event already carries the new one.
TEST_F(LevelManagerTest, LoadReplacesTheLevelObjectBetweenItsEvents) {
    LevelManager& manager = MakeManager(3);
    std::vector<std::string> journal;
    manager.OnBeforeLevelLoad.Add([&](const void*, const engine::EventArgs&) {
        journal.push_back("before, current " + CurrentLevelName(manager));
    });
    manager.OnAfterLevelLoad.Add([&](const void*, const brenvo_core::AfterLevelLoadEventArgs& args) {
        journal.push_back("after, new " + args.CurrentLevelMono->gameObject().Name());
    });

    manager.LoadLevel(0);
    brenvo_core::LevelMono* first = manager.CurrentLevel();
    manager.LoadLevel(2);
    // Without this frame the replaced level would still be in the scene, and the search below
    // would find two levels instead of one.
    engine.RunFrame(0.1f);  // the old level goes at the end of the frame

    EXPECT_EQ(journal, (std::vector<std::string>{"before, current none", "after, new Level 0",
                                                 "before, current Level 0", "after, new Level 2"}));
    EXPECT_EQ(scene().FindObjectsOfType<game::Level>().size(), 1u);
    EXPECT_EQ(CurrentLevelName(manager), "Level 2");
    // The old pointer is only compared, never dereferenced, because its object is gone by now.
    EXPECT_NE(manager.CurrentLevel(), first);
}

// Two levels make 0 and 1 the valid indices, so 2 and -1 test just past each end. The before event
// fires on both failed loads and the current level ends up null, so a caller that catches the
// exception has no level loaded.
TEST_F(LevelManagerTest, IndexOutsideTheListFailsAfterTheOldLevelIsGone) {
    LevelManager& manager = MakeManager(2);
    manager.LoadLevel(1);
    int beforeLoads = 0;
    manager.OnBeforeLevelLoad.Add([&](const void*, const engine::EventArgs&) { ++beforeLoads; });

    EXPECT_THROW(manager.LoadLevel(2), std::out_of_range);
    EXPECT_THROW(manager.LoadLevel(-1), std::out_of_range);
    EXPECT_EQ(beforeLoads, 2);
    EXPECT_EQ(manager.CurrentLevel(), nullptr);
}

// A new manager stands at index 0, so the first call loads level 1, the last of two. The second
// call must throw and leave the index at 1.
TEST_F(LevelManagerTest, NextLevelAdvancesUntilTheLastOne) {
    LevelManager& manager = MakeManager(2);
    manager.LoadNextLevel();
    EXPECT_EQ(manager.CurrentLevelIndex(), 1);
    EXPECT_EQ(CurrentLevelName(manager), "Level 1");

    try {
        manager.LoadNextLevel();
        FAIL() << "loaded past the last level";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "There is no next level.");
    }
    EXPECT_EQ(manager.CurrentLevelIndex(), 1);
}

TEST_F(LevelManagerTest, SpecificLevelModeAlwaysLoadsTheLevelToPlay) {
    LevelManager& manager = MakeManager(4);
    manager.playSpecificLevel = true;
    manager.SetLevelToPlay(2);
    manager.SetCurrentLevelIndex(0);
    using Load = void (brenvo_core::BaseLevelManager::*)();
    // The cast picks the LoadLevel overload without parameters, since the name alone is ambiguous.
    // The pointers are of the base class type, where these methods are reachable.
    const Load loads[] = {&LevelManager::LoadNextLevel, &LevelManager::LoadRandom,
                          static_cast<Load>(&LevelManager::LoadLevel)};
    for (Load load : loads) {
        (manager.*load)();
        EXPECT_EQ(CurrentLevelName(manager), "Level 2");
    }
    // Playing a specific level does not move the stored index: it stays 0 although level 2 was
    // loaded three times.
    EXPECT_EQ(manager.CurrentLevelIndex(), 0);
}

// With a random list present, drawing an index steps through that list. After 2, the last of its
// three entries, comes 0, and the new index is stored.
TEST_F(LevelManagerTest, RandomListIsTakenInTurnAndWraps) {
    LevelManager& manager = MakeManager(2, 3);
    manager.SetCurrentLevelIndex(2);
    EXPECT_EQ(manager.RandomizeLevelIndex(), 0);
    EXPECT_EQ(manager.CurrentLevelIndex(), 0);

    // In random order the random list's entry at the current index is loaded,
    // whatever index the call names.
    manager.SetIsRandom(true);
    // Steps the stored index from 0 to 1. The load below therefore takes random entry 1, named
    // "Level 101", although it asks for 0.
    manager.SetRandomLevelIndex();
    manager.LoadLevel(0);
    EXPECT_EQ(CurrentLevelName(manager), "Level 101");
}

// Of the levels 0 to 4, 0 and 1 are tutorials and 3 is current, which leaves 2 and 4 to draw.
// There is no random list here, so the draw comes from the ordered one.
TEST_F(LevelManagerTest, RandomDrawSkipsTutorialLevelsAndTheCurrentLevel) {
    LevelManager& manager = MakeManager(5);
    manager.tutorialLevelCount = 2;
    manager.SetCurrentLevelIndex(3);
    std::vector<int> seen(5, 0);
    // 200 draws make it practically certain that both remaining levels turn up. The checked at()
    // throws if a draw ever falls outside the list.
    for (int i = 0; i < 200; ++i) ++seen.at(manager.RandomizeLevelIndex());

    EXPECT_EQ(seen[0] + seen[1] + seen[3], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_EQ(manager.CurrentLevelIndex(), 3);  // a draw from the ordered list is not stored
}

// The cases are a single level, a current level that is the only one after the tutorials, a list
// made up of tutorials, and a tutorial count larger than the list. In each of them the draw must
// come back with the current index.
TEST_F(LevelManagerTest, RandomDrawWithoutAnotherLevelKeepsTheCurrentOne) {
    const struct {
        int levelCount;
        int tutorialLevelCount;
        int current;
    } cases[] = {{1, 0, 0}, {3, 2, 2}, {3, 3, 1}, {2, 5, 0}};
    for (const auto& c : cases) {
        // Packs the three numbers into one for the failure output: 3 levels, 2 tutorials and
        // current level 2 read as 322.
        SCOPED_TRACE(c.levelCount * 100 + c.tutorialLevelCount * 10 + c.current);
        LevelManager& manager = MakeManager(c.levelCount);
        manager.tutorialLevelCount = c.tutorialLevelCount;
        manager.SetCurrentLevelIndex(c.current);
        EXPECT_EQ(manager.RandomizeLevelIndex(), c.current);
    }
}

}  // namespace
