// Save files damaged in every way a phone's storage or a hand edit can damage
// them: none may crash the game or block it, and none may lose what is sound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestDataDir.h"
#include "framework/ActiveSaveData.h"
#include "board/LocalDiskSaveManager.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

using game::ActiveSaveData;
using game::LocalDiskSaveManager;

// The UTF-8 byte order mark, which File puts before the opening brace.
const std::string kBom = "\xEF\xBB\xBF";

// Kinds and angle are raw JSON text, so a case can write what a typed argument could not hold,
// such as a quoted kind or an angle of 1e300.
std::string Tile(const std::string& types, int x, int y, const std::string& angle = "0") {
    return R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[)" + types + R"(],"tileAngle":)" + angle +
           R"(,"tileXGrid":)" + std::to_string(x) + R"(,"tileYGrid":)" + std::to_string(y) + R"(,"hasQuest":false})";
}

// A whole save file, member by member in the game's order; a case changes,
// drops or repeats members.
class File {
public:
    // The value is raw JSON, so text needs its own quotes. A name that is not in the list changes
    // nothing and gives no sign of it, so a misspelled one would leave the file sound.
    File& Set(const std::string& name, const std::string& value) {
        for (auto& member : _members)
            if (member.first == name) member.second = value;
        return *this;
    }
    // Removes the member with its name, which is not the same as leaving it empty: a missing list
    // and an empty list are different cases.
    File& Drop(const std::string& name) {
        std::erase_if(_members, [&](const auto& member) { return member.first == name; });
        return *this;
    }
    // Adds the member at the end even though the name is already there, so the repeated value is
    // the later one in the file.
    File& Repeat(const std::string& name, const std::string& value) {
        _members.emplace_back(name, value);
        return *this;
    }
    // Left implicit so that a chain of calls can stand directly where a case needs its file text.
    operator std::string() const {
        std::string text = kBom + "{";
        // The mark and the brace take 4 bytes, so a longer text means that a member is already
        // written and a comma is due.
        for (const auto& [name, value] : _members) text += (text.size() > kBom.size() + 1 ? "," : "") + ("\"" + name + "\":" + value);
        return text + "}";
    }

private:
    // These defaults make a sound file with an empty board, so whatever a case changes is the only
    // thing wrong with it.
    std::vector<std::pair<std::string, std::string>> _members = {
        {"levelNumber", "0"},       {"levelIndex", "0"},          {"score", "10"},
        {"isRandom", "false"},      {"allUpgradeSaveDataList", "[]"}, {"zoneSaveDataList", "[]"},
        {"placedTileDataList", "[]"}, {"orderedTileDataList", "[]"}, {"questDataList", "[]"},
        {"hapticDisabled", "false"}, {"soundDisabled", "false"},   {"currentCount", "0"},
        {"isTutorialComplete", "true"}, {"tutorialStepIndex", "0"}, {"highScore", "10"},
        {"ratingPopupShown", "false"}};
};

// Takes the list items without their brackets, joined by commas; an empty argument gives an empty
// list.
std::string Save(const std::string& placed, const std::string& queue = "", const std::string& quests = "",
                 const std::string& score = "10") {
    return File().Set("score", score).Set("placedTileDataList", "[" + placed + "]")
        .Set("orderedTileDataList", "[" + queue + "]").Set("questDataList", "[" + quests + "]");
}

// The reward is text so that a case can write 1e12, which no int holds.
std::string Quest(int kind, int goal, int done = 0, const std::string& reward = "2") {
    return R"({"questElementType":)" + std::to_string(kind) + R"(,"totalQuestCount":)" + std::to_string(goal) +
           R"(,"completedQuestCount":)" + std::to_string(done) + R"(,"questTileRewardCount":)" + reward + "}";
}

const std::string kStart = Tile("0,0,0,0,0,0", 0, 0);
// A sound tile that most cases put after the damaged one, so its survival shows that reading went
// on past the damage. Its angle of 300 is five turns of 60, where 45 in a case below falls between
// turns.
const std::string kGood = Tile("1,1,2,2,3,3", 0, 1, "300");
const std::string kQueueTile = R"({"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[1,2,3,0,0,1]})";
// Has its brackets already, for File::Set. Save adds its own, so it takes the bare tiles instead.
const std::string kBoard = "[" + kStart + "," + kGood + "]";
const std::string kUpgrade = R"({"upgradeKeyName":"speed","upgradeLevel":1,"upgradePurchaseCount":0})";

class DamagedSave : public ::testing::Test {
protected:
    // Gives each test an empty folder before it writes to the save path.
    void SetUp() override { testsupport::FreshDataDir("damaged-save"); }
    static std::string SavePath() { return LocalDiskSaveManager::GetInGameSaveDataPath(); }
    engine::LogCapture log;
    LocalDiskSaveManager manager;
};

// Values that parse but that the board cannot use: the sound rest is restored,
// each dropped item is named, and the original is kept aside untouched.
TEST_F(DamagedSave, UnusableItemsAreDroppedByNameAndTheOriginalKeptAside) {
    // Each row holds the file text, the numbers of placed tiles, queued tiles and quests that must
    // be left, and a part of the expected warning. Items are counted from 0: in the row for kind
    // 99 the bad tile is placed tile 1 of three, and 2 stay. The wide numbers sit just past a
    // limit: 2147483648 is one more than a 32-bit int holds, and 4294967296 cut to 32 bits would
    // pass as 0.
    const struct {
        const char* what;
        std::string text;
        size_t placed, queued, quests;
        const char* named;
    } cases[] = {
        // Values the board cannot use.
        {"element kind 99", Save(kStart + "," + Tile("1,99,1,1,1,1", 1, 0) + "," + kGood), 2, 0, 0, "element type 99"},
        {"element kind -1", Save(kStart + "," + Tile("-1,1,1,1,1,1", 1, 0) + "," + kGood), 2, 0, 0, "element type -1"},
        {"bad kind in the queue", Save(kStart, kQueueTile + R"(,{"tileElementTypeList":[7,1,1,1,1,1]},)" + kQueueTile),
         1, 2, 0, "queue tile 1"},
        {"seven element kinds", Save(kStart + "," + Tile("1,1,2,2,3,3,1", 1, 0) + "," + kGood), 2, 0, 0,
         "7 element types instead of 6"},
        {"cell at the int limit", Save(kStart + "," + Tile("1,1,1,1,1,1", -2147483648, 0) + "," + kGood), 2, 0, 0,
         "outside the board's range"},
        {"angle between turns", Save(kStart + "," + Tile("1,1,1,1,1,1", 1, 0, "45") + "," + kGood), 2, 0, 0,
         "not a whole turn"},
        {"angle beyond a float", Save(kStart + "," + Tile("1,1,1,1,1,1", 1, 0, "1e300") + "," + kGood), 2, 0, 0,
         "has the angle inf"},
        {"two tiles on one cell", Save(kStart + "," + kGood + "," + Tile("2,2,2,2,2,2", 0, 1)), 2, 0, 0,
         "placed tile 2 lies on the cell (0, 1)"},
        {"negative score", Save(kStart, "", "", "-5"), 1, 0, 0, "score is -5"},
        {"tutorial step past the last", File().Set("placedTileDataList", kBoard).Set("tutorialStepIndex", "2147483647"),
         2, 0, 0, "tutorialStepIndex is 2147483647"},
        {"negative tutorial step", File().Set("placedTileDataList", kBoard).Set("tutorialStepIndex", "-5"), 2, 0, 0,
         "tutorialStepIndex is -5"},
        {"quest of kind 9", Save(kStart, "", Quest(9, 5)), 1, 0, 0, "kind 9"},
        {"quest past its goal", Save(kStart, "", Quest(1, 5, 6)), 1, 0, 0, "progress 6 of 5"},
        {"two quests of one kind", Save(kStart, "", Quest(1, 5) + "," + Quest(1, 8)), 1, 0, 1, "repeats the kind 1"},
        {"four quests", Save(kStart, "", Quest(1, 5) + "," + Quest(2, 5) + "," + Quest(3, 5) + "," + Quest(4, 5)), 1, 0, 3,
         "limit of three quests"},
        // Members given twice or missing.
        {"board given twice, the later empty", File().Set("placedTileDataList", kBoard).Repeat("placedTileDataList", "[]"),
         2, 0, 0, "placedTileDataList is given twice"},
        {"score given twice", File().Set("placedTileDataList", kBoard).Repeat("score", "0"), 2, 0, 0,
         "score is given twice"},
        {"member given twice in a tile", Save(kStart + "," + R"({"tileElementTypeList":[1,1,1,1,1,1],"tileAngle":0,)"
                                                 R"("tileXGrid":1,"tileYGrid":0,"tileXGrid":2})" + "," + kGood),
         2, 0, 0, "placed tile 1 gives tileXGrid twice"},
        {"board missing", File().Drop("placedTileDataList"), 0, 0, 0, "placedTileDataList is missing"},
        {"score missing", File().Set("placedTileDataList", kBoard).Drop("score"), 2, 0, 0, "score is missing"},
        {"flipped key", Save(kStart + "," + R"({"tileElementTypeL.st":[1,1,1,1,1,1],"tileAngle":0,"tileXGrid":1,"tileYGrid":0})" + "," + kGood), 2,
         0, 0, "placed tile 1 has no tileElementTypeList"},
        {"tile without tileYGrid", Save(kStart + "," + R"({"tileElementTypeList":[1,1,1,1,1,1],"tileAngle":0,"tileXGrid":1,"tileYFrid":0})" + "," + kGood), 2,
         0, 0, "placed tile 1 has no tileYGrid"},
        // Values of the wrong type or too wide for their field.
        {"cell given as text", Save(kStart + "," + R"({"tileElementTypeList":[1,1,1,1,1,1],"tileAngle":0,"tileXGrid":"1","tileYGrid":0})" + "," + kGood),
         2, 0, 0, "placed tile 1 has tileXGrid that is not an integer"},
        {"a tile that is a number", Save(kStart + ",7," + kGood), 2, 0, 0, "placed tile 1 is not an object"},
        {"a cell past 32 bits", Save(kStart + "," + R"({"tileElementTypeList":[1,1,1,1,1,1],"tileAngle":0,"tileXGrid":2147483648,"tileYGrid":0})" + "," + kGood),
         2, 0, 0, "placed tile 1 has tileXGrid that is too large"},
        {"an element kind as text", Save(kStart + "," + Tile(R"(1,"x",1,1,1,1)", 1, 0) + "," + kGood), 2, 0, 0,
         "placed tile 1 has an entry in tileElementTypeList that is not an integer"},
        {"null in the upgrades", File().Set("placedTileDataList", kBoard).Set("allUpgradeSaveDataList", "[" + kUpgrade + ",null]"),
         2, 0, 0, "upgrade 1 is null"},
        {"score beyond a double's integers", Save(kStart, "", "", "1e308"), 1, 0, 0, "score is not an integer"},
        {"score past 32 bits", Save(kStart, "", "", "2147483648"), 1, 0, 0, "score is too large"},
        {"score as text", Save(kStart, "", "", R"("abc")"), 1, 0, 0, "score is not an integer"},
        {"score with a fraction", Save(kStart, "", "", "12.5"), 1, 0, 0, "score is not an integer"},
        {"funnel counter past 32 bits", File().Set("placedTileDataList", kBoard).Set("currentCount", "4294967296"), 2, 0, 0,
         "currentCount is too large"},
        {"quest reward of 1e12", Save(kStart, "", Quest(1, 5) + "," + Quest(2, 5, 0, "1e12")), 1, 0, 1,
         "quest 1 has questTileRewardCount that is not an integer"},
        {"level number as a flag", File().Set("placedTileDataList", kBoard).Set("levelNumber", "true"), 2, 0, 0,
         "levelNumber is not an integer"},
        {"high score as a list", File().Set("placedTileDataList", kBoard).Set("highScore", "[1,[2]]"), 2, 0, 0,
         "highScore is a list of the wrong kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each row, so that the file set aside gets the number 1 each time, and
        // an empty log, so that a warning from an earlier row cannot satisfy this one.
        testsupport::FreshDataDir("damaged-save");
        log.Clear();
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before Load opens it.
        std::ofstream(SavePath(), std::ios::binary) << c.text;

        const std::optional<ActiveSaveData> loaded = manager.Load();

        // The checks below dereference the result, so a row that loads nothing ends the test here.
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->placedTileDataList.size(), c.placed);
        EXPECT_EQ(loaded->orderedTileDataList.size(), c.queued);
        EXPECT_EQ(loaded->questDataList.size(), c.quests);
        // Holds for each row, also where the score was negative, missing or unreadable.
        EXPECT_GE(loaded->score, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.named)) << ::testing::PrintToString(log.Warnings());
        // Compared byte for byte: the kept file must be the damaged original and not a cleaned-up
        // copy of it.
        EXPECT_EQ(ReadFile(SavePath() + ".broken-1"), c.text);
        EXPECT_TRUE(manager.Save(*loaded));  // the next save writes a fresh file beside the kept one
    }
}

// Files that cannot be read at all: nothing loads, nothing blocks, the file is
// moved aside so the next save does not meet it again.
TEST_F(DamagedSave, UnreadableFilesAreSetAsideWithoutBlockingOrExhaustingMemory) {
    // Each row makes its own kind of obstacle at the given path. Opening a FIFO for reading can
    // wait forever for a writer, and /dev/zero never ends, so the file's type has to be checked
    // before its contents are read.
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"nested a hundred thousand deep",
         [](const std::string& path) {
             // The brackets balance and sound members stand on both sides, so the depth is the
             // only thing wrong. A parser that calls itself for each level could run out of stack
             // here.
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
             // Growing the file fills it with zero bytes without writing them from here. It ends
             // one byte past the read limit, the smallest size that must be refused.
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

        // The call has to return as well as fail: a read that blocks would hang the test at this
        // line.
        EXPECT_FALSE(manager.Load());

        // One damaged file gives exactly one error. The assertion also guards the index in the
        // next line.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(c.reason), std::string::npos) << log.Errors()[0];
        std::error_code ec;
        // Looks at the link itself. A plain exists would follow it to /dev/zero and so describe
        // the target instead of the entry at the save path.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(SavePath(), ec)));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(SavePath() + ".broken-1", ec)));
        // The path is free again, so even where a folder or a FIFO stood the next save goes
        // through.
        EXPECT_TRUE(manager.Save(ActiveSaveData{}));
    }
}

// Every write keeps the file it replaces as the save before it: a newest file
// that cannot be read costs one save, and is still kept aside.
TEST_F(DamagedSave, AnUnreadableNewestFileRestoresTheSaveBeforeIt) {
    // The scores serve as marks: 1 in the result means that it came from the previous file, 2 from
    // the newest.
    ActiveSaveData older, newer;
    older.score = 1;
    newer.score = 2;
    // Each row gives the damage, the score to get back, or none, and the files that must then lie
    // aside. With the newest file missing there is nothing to set aside, so that list is empty.
    const struct {
        const char* what;
        std::function<void()> damage;
        std::optional<int> restoredScore;
        std::vector<std::string> keptAside;
    } cases[] = {
        {"newest garbage", [] { std::ofstream(SavePath(), std::ios::binary) << "\x01garbage"; }, 1,
         {SavePath() + ".broken-1"}},
        {"newest missing (a stop between the renames)", [] { std::filesystem::remove(SavePath()); }, 1, {}},
        {"both garbage",
         [] {
             // Text cut off in the middle of a member, as an unfinished write would leave it; the
             // previous file gets bytes that are not JSON at all.
             std::ofstream(SavePath(), std::ios::binary) << "{\"score\":";
             std::ofstream(LocalDiskSaveManager::GetPreviousSavePath(), std::ios::binary) << "\xff\xfe";
         },
         std::nullopt, {SavePath() + ".broken-1", LocalDiskSaveManager::GetPreviousSavePath() + ".broken-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::FreshDataDir("damaged-save");
        log.Clear();
        ASSERT_TRUE(manager.Save(older));
        // The second save is what turns the first into the previous file; after a single save
        // there would be nothing to fall back on.
        ASSERT_TRUE(manager.Save(newer));
        // Checks the starting point before the damage is done: the previous file must hold score
        // 1, or the restores below would prove nothing.
        EXPECT_EQ(LocalDiskSaveManager::FromFileText(ReadFile(LocalDiskSaveManager::GetPreviousSavePath()))->score, 1);
        c.damage();

        const std::optional<ActiveSaveData> loaded = manager.Load();

        // Both sides are optionals, so loading nothing compares equal to an expected nullopt and
        // is never dereferenced.
        EXPECT_EQ(loaded ? std::optional<int>(loaded->score) : std::nullopt, c.restoredScore);
        for (const std::string& kept : c.keptAside) EXPECT_TRUE(engine::FileSystem::Exists(kept)) << kept;
        // Saves what was restored, or an empty record when both files were unreadable, since the
        // game has to be able to go on in either case.
        EXPECT_TRUE(manager.Save(loaded.value_or(ActiveSaveData{})));
        // Reads the new file directly and not through Load, which could fall back on the previous
        // save and hide a bad write.
        EXPECT_TRUE(LocalDiskSaveManager::FromFileText(ReadFile(SavePath())));
    }
}

}  // namespace
