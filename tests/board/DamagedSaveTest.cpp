// Save files damaged in every way a phone's storage or a hand edit can damage
// them: none may crash the game or block it, and none may lose what is sound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "TestDataDir.h"
#include "framework/ActiveSaveData.h"
#include "board/LocalDiskSaveManager.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace {

using game::ActiveSaveData;
using game::LocalDiskSaveManager;

const std::string kBom = "\xEF\xBB\xBF";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Tile(const std::string& types, int x, int y, const std::string& angle = "0") {
    return R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[)" + types + R"(],"tileAngle":)" + angle +
           R"(,"tileXGrid":)" + std::to_string(x) + R"(,"tileYGrid":)" + std::to_string(y) + R"(,"hasQuest":false})";
}

std::string Save(const std::string& placed, const std::string& queue = "", const std::string& quests = "",
                 const std::string& score = "10") {
    return kBom + R"({"levelNumber":0,"score":)" + score + R"(,"placedTileDataList":[)" + placed +
           R"(],"orderedTileDataList":[)" + queue + R"(],"questDataList":[)" + quests +
           R"(],"isTutorialComplete":true})";
}

const std::string kStart = Tile("0,0,0,0,0,0", 0, 0);
const std::string kGood = Tile("1,1,2,2,3,3", 0, 1, "300");
const std::string kQueueTile = R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[1,2,3,0,0,1]})";

class DamagedSave : public ::testing::Test {
protected:
    void SetUp() override { testsupport::FreshDataDir("damaged-save"); }
    static std::string SavePath() { return LocalDiskSaveManager::GetInGameSaveDataPath(); }
    engine::LogCapture log;
    LocalDiskSaveManager manager;
};

// Values that parse but that the board cannot use: the sound rest is restored,
// each dropped item is named, and the original is kept aside untouched.
TEST_F(DamagedSave, UnusableItemsAreDroppedByNameAndTheOriginalKeptAside) {
    const struct {
        const char* what;
        std::string text;
        size_t placed, queued, quests;
        const char* named;
    } cases[] = {
        {"element kind 99", Save(kStart + "," + Tile("1,99,1,1,1,1", 1, 0) + "," + kGood), 2, 0, 0, "element type 99"},
        {"element kind -1", Save(kStart + "," + Tile("-1,1,1,1,1,1", 1, 0) + "," + kGood), 2, 0, 0, "element type -1"},
        {"bad kind in the queue", Save(kStart, kQueueTile + R"(,{"tileElementTypeList":[7,1,1,1,1,1]},)" + kQueueTile),
         1, 2, 0, "queue tile 1"},
        {"seven element kinds", Save(kStart + "," + Tile("1,1,2,2,3,3,1", 1, 0) + "," + kGood), 2, 0, 0,
         "7 element types instead of 6"},
        {"flipped key", Save(kStart + "," + R"({"tileElementTypeL.st":[1,1,1,1,1,1],"tileXGrid":1})" + "," + kGood), 2,
         0, 0, "0 element types"},
        {"cell at the int limit", Save(kStart + "," + Tile("1,1,1,1,1,1", -2147483648, 0) + "," + kGood), 2, 0, 0,
         "outside the board's range"},
        {"angle between turns", Save(kStart + "," + Tile("1,1,1,1,1,1", 1, 0, "45") + "," + kGood), 2, 0, 0,
         "not a whole turn"},
        {"angle beyond a float", Save(kStart + "," + Tile("1,1,1,1,1,1", 1, 0, "1e300") + "," + kGood), 2, 0, 0,
         "has the angle inf"},
        {"negative score", Save(kStart, "", "", "-5"), 1, 0, 0, "score is -5"},
        {"quest of kind 9", Save(kStart, "", R"({"questElementType":9,"totalQuestCount":5})"), 1, 0, 0, "kind 9"},
        {"quest past its goal",
         Save(kStart, "", R"({"questElementType":1,"totalQuestCount":5,"completedQuestCount":6})"), 1, 0, 0,
         "progress 6 of 5"},
        {"two quests of one kind",
         Save(kStart, "",
              R"({"questElementType":1,"totalQuestCount":5},{"questElementType":1,"totalQuestCount":8})"),
         1, 0, 1, "repeats the kind 1"},
        {"four quests",
         Save(kStart, "",
              R"({"questElementType":1,"totalQuestCount":5},{"questElementType":2,"totalQuestCount":5},)"
              R"({"questElementType":3,"totalQuestCount":5},{"questElementType":4,"totalQuestCount":5})"),
         1, 0, 3, "limit of three quests"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FreshDataDir("damaged-save");
        log.Clear();
        std::ofstream(SavePath(), std::ios::binary) << c.text;

        const std::optional<ActiveSaveData> loaded = manager.Load();

        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->placedTileDataList.size(), c.placed);
        EXPECT_EQ(loaded->orderedTileDataList.size(), c.queued);
        EXPECT_EQ(loaded->questDataList.size(), c.quests);
        EXPECT_GE(loaded->score, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.named));
        EXPECT_EQ(ReadFile(SavePath() + ".broken-1"), c.text);
        EXPECT_TRUE(manager.Save(*loaded));  // the next save writes a fresh file beside the kept one
    }
}

// Files that cannot be read at all: nothing loads, nothing blocks, the file is
// moved aside so the next save does not meet it again.
TEST_F(DamagedSave, UnreadableFilesAreSetAsideWithoutBlockingOrExhaustingMemory) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"nested a hundred thousand deep",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << kBom + R"({"levelNumber":0,"zzz":)" + std::string(100000, '[') +
                                                          std::string(100000, ']') + R"(,"a":1,"b":2})";
         },
         "nested deeper than"},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }, "not a regular file"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "not a regular file"},
        {"far too large",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << kBom;
             std::filesystem::resize_file(path, engine::FileSystem::kDefaultMaxReadBytes + 1);
         },
         "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FreshDataDir("damaged-save");
        log.Clear();
        c.make(SavePath());

        EXPECT_FALSE(manager.Load());

        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(c.reason), std::string::npos) << log.Errors()[0];
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(SavePath(), ec)));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(SavePath() + ".broken-1", ec)));
        EXPECT_TRUE(manager.Save(ActiveSaveData{}));
    }
}

}  // namespace
