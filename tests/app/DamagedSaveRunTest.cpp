// The whole game started on a damaged save: it runs, keeps the player's file
// aside, and carries on with everything in it that was sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "board/LocalDiskSaveManager.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

// Fixture that gives each test a data folder of its own, named from the process id and the test
// name, so test processes running side by side don't share files. A test plants its files there,
// calls Run, then reads back what the game left.
class DamagedSaveRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("hexvale-damaged-run-" + std::to_string(::getpid()) + "-" + info->name());
        // A killed process that had the same id may have left this folder behind, and its old
        // files would change what the game loads.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Plays 120 headless frames on the folder with a fixed seed and returns the app's exit code.
    // The game's standard output is captured and dropped to keep it out of the test log.
    int Run() {
        std::vector<const char*> args{"hexvale", "--headless", "--frames", "120", "--seed", "5", "--data-dir",
                                      dir.c_str()};
        const app::ParseResult parsed = app::ParseOptions(static_cast<int>(args.size()), args.data());
        EXPECT_TRUE(parsed.options) << parsed.error;
        ::testing::internal::CaptureStdout();
        const int code = app::App(*parsed.options).Run();
        ::testing::internal::GetCapturedStdout();
        return code;
    }

    std::filesystem::path dir;
};

TEST_F(DamagedSaveRun, OneBadTileCostsOnlyThatTile) {
    // Three tiles, of which only the middle one, at (1,0), is bad: its second element has type 99.
    // The last tile differs from the first, so the checks below can tell which ones survived.
    const std::string tiles =
        R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[0,0,0,0,0,0],"tileAngle":0,"tileXGrid":0,"tileYGrid":0},)"
        R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[1,99,1,1,1,1],"tileAngle":0,"tileXGrid":1,"tileYGrid":0},)"
        R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[1,1,2,2,3,3],"tileAngle":0,"tileXGrid":0,"tileYGrid":1})";
    const std::string queue = R"({"tileElementTypeList":[1,2,3,0,0,1]},{"tileElementTypeList":[2,2,2,0,0,0]})";
    // The text starts with the UTF-8 byte order mark, so the file is written in binary and
    // compared byte for byte.
    const std::string original = "\xEF\xBB\xBF" R"({"score":25,"placedTileDataList":[)" + tiles +
                                 R"(],"orderedTileDataList":[)" + queue + R"(],"isTutorialComplete":true})";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the game starts.
    std::ofstream(dir / "SaveFile.brenvo", std::ios::binary) << original;

    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(ReadFile(dir / "SaveFile.brenvo.broken-1"), original);
    const auto saved = game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->placedTileDataList.size(), 2u);
    // With the middle tile dropped, the tile at (0,1) moves up from index 2 to index 1.
    EXPECT_EQ(saved->placedTileDataList[1].tileElementTypeList, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(saved->orderedTileDataList.size(), 2u);
    EXPECT_EQ(saved->score, 25);
}

TEST_F(DamagedSaveRun, DeeplyNestedSaveNoLongerStopsEveryStart) {
    // The brackets balance and ordinary keys follow them, so the depth of 100000 is what the
    // loader has to cope with, not broken syntax.
    const std::string original = "\xEF\xBB\xBF" R"({"levelNumber":0,"zzz":)" + std::string(100000, '[') +
                                 std::string(100000, ']') + R"(,"a":1,"b":2})";
    std::ofstream(dir / "SaveFile.brenvo", std::ios::binary) << original;

    EXPECT_EQ(Run(), 0);
    // This start loads what the first one left, and the check below shows that it did not replace
    // the copy set aside.
    EXPECT_EQ(Run(), 0);  // and the start after it too

    EXPECT_EQ(ReadFile(dir / "SaveFile.brenvo.broken-1"), original);
    EXPECT_TRUE(game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo")));
}

// A newest file that cannot be read at all costs one save: the save before it
// is restored. When neither reads, the player is not sent back to the
// tutorial: the flag and the high score are kept in the preferences too.
TEST_F(DamagedSaveRun, AnUnreadableSaveCostsOneSaveAndNeverTheTutorial) {
    game::ActiveSaveData before;
    before.isTutorialComplete = true;
    before.score = 40;
    before.highScore = 500;
    before.placedTileDataList = {{{0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}, 0, 0, 0, false},
                                 {{0, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 3}, 0, 0, 1, false}};
    before.orderedTileDataList = {{{0, 1, 2, 3, 4, 5}, {1, 2, 3, 0, 0, 1}}};
    const struct {
        const char* what;
        std::string previous;
        size_t placed;
    } cases[] = {
        {"the save before it reads", game::LocalDiskSaveManager::ToFileText(before), 2},
        {"neither reads", "\x13garbage too", 1},  // a new board: its start tile
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not once per case, so without this the second case would find
        // the first one's save and broken copy.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "SaveFile.brenvo", std::ios::binary) << "\x02garbage";
        std::ofstream(dir / "SaveFile.brenvo.previous", std::ios::binary) << c.previous;
        // When neither save reads, this is the one file planted here that still holds the flag and
        // the 500.
        std::ofstream(dir / "preferences.json") << R"({"BrenvoTutorialComplete": 1, "BrenvoHighScore": 500})";

        EXPECT_EQ(Run(), 0);

        EXPECT_EQ(ReadFile(dir / "SaveFile.brenvo.broken-1"), "\x02garbage");
        const auto saved = game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo"));
        ASSERT_TRUE(saved);
        EXPECT_TRUE(saved->isTutorialComplete);
        EXPECT_EQ(saved->highScore, 500);
        // Two tiles show that the previous save was restored, while one shows a fresh board.
        EXPECT_EQ(saved->placedTileDataList.size(), c.placed);
        EXPECT_EQ(ReadFile(dir / "analytics.jsonl").find("tutorial_started"), std::string::npos);
    }
}

}  // namespace

