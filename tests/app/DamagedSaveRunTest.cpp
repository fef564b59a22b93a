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

namespace {

// Binary mode matters here because the copy set aside is compared with the original byte for byte.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DamagedSaveRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep the folders of different tests and parallel runs
        // apart.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("hexvale-damaged-run-" + std::to_string(::getpid()) + "-" + info->name());
        // A file set aside by an earlier run could otherwise be mistaken for this run's copy.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Starts the game for 120 frames without a bot and discards what it prints. A second call uses
    // the same folder, so it starts from what the first left there.
    int Run() {
        std::vector<const char*> args{"hexvale", "--headless", "--frames", "120", "--seed", "5", "--data-dir",
                                      dir.c_str()};
        const app::ParseResult parsed = app::ParseOptions(static_cast<int>(args.size()), args.data());
        // ASSERT macros return without a value and so do not compile in a function that returns
        // int.
        EXPECT_TRUE(parsed.options) << parsed.error;
        ::testing::internal::CaptureStdout();
        const int code = app::App(*parsed.options).Run();
        ::testing::internal::GetCapturedStdout();
        return code;
    }

    std::filesystem::path dir;
};

TEST_F(DamagedSaveRun, OneBadTileCostsOnlyThatTile) {
    // Three tiles, of which the middle one has the kind 99 on its second edge.
    const std::string tiles =
        R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[0,0,0,0,0,0],"tileAngle":0,"tileXGrid":0,"tileYGrid":0},)"
        R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[1,99,1,1,1,1],"tileAngle":0,"tileXGrid":1,"tileYGrid":0},)"
        R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[1,1,2,2,3,3],"tileAngle":0,"tileXGrid":0,"tileYGrid":1})";
    const std::string queue = R"({"tileElementTypeList":[1,2,3,0,0,1]},{"tileElementTypeList":[2,2,2,0,0,0]})";
    // The text begins with the UTF-8 byte order mark, which must also survive in the copy set
    // aside.
    const std::string original = "\xEF\xBB\xBF" R"({"score":25,"placedTileDataList":[)" + tiles +
                                 R"(],"orderedTileDataList":[)" + queue + R"(],"isTutorialComplete":true})";
    std::ofstream(dir / "SaveFile.brenvo", std::ios::binary) << original;

    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(ReadFile(dir / "SaveFile.brenvo.broken-1"), original);
    const auto saved = game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->placedTileDataList.size(), 2u);
    // Index 1 now holds what was the third tile, so the sound tiles keep their order.
    EXPECT_EQ(saved->placedTileDataList[1].tileElementTypeList, (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(saved->orderedTileDataList.size(), 2u);
    // The score stays as it was read and is not lowered for the dropped tile.
    EXPECT_EQ(saved->score, 25);
}

TEST_F(DamagedSaveRun, DeeplyNestedSaveNoLongerStopsEveryStart) {
    // Brackets are balanced, so this is well-formed JSON whose one trouble is its depth of 100000
    // levels, enough to exhaust the stack of a parser that recurses for each.
    const std::string original = "\xEF\xBB\xBF" R"({"levelNumber":0,"zzz":)" + std::string(100000, '[') +
                                 std::string(100000, ']') + R"(,"a":1,"b":2})";
    std::ofstream(dir / "SaveFile.brenvo", std::ios::binary) << original;

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Run(), 0);  // and the start after it too

    // Checked after both runs, so the second start must not have replaced the copy made by the
    // first.
    EXPECT_EQ(ReadFile(dir / "SaveFile.brenvo.broken-1"), original);
    EXPECT_TRUE(game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo")));
}

}  // namespace
