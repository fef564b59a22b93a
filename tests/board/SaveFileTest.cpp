// The save file: its exact bytes, reading it back, and what happens to a
// file that cannot be used.
#include <gtest/gtest.h>

#include "TestDataDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ActiveSaveData.h"
#include "board/LocalDiskSaveManager.h"
#include "board/SaveFileText.h"
#include "engine/BackgroundFileWriter.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

using game::ActiveSaveData;
using game::LocalDiskSaveManager;

// The UTF-8 byte-order mark. It is a std::string so that the literals below can be added to it,
// and it must stay above kFreshFile, which is built from it during start-up.
const std::string kBom = "\xEF\xBB\xBF";

// The initial record as the game writes it on a first start.
const std::string kFreshFile =
    kBom +
    R"({"levelNumber":0,"levelIndex":0,"score":0,"isRandom":false,"allUpgradeSaveDataList":[],)"
    R"("zoneSaveDataList":[],"placedTileDataList":[],"orderedTileDataList":[],"questDataList":[],)"
    R"("hapticDisabled":false,"soundDisabled":false,"currentCount":0,"isTutorialComplete":false,)"
    R"("tutorialStepIndex":0,"highScore":0,"ratingPopupShown":false})";

class SaveFileTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the manager exists before the data folder is
    // set. It therefore has to look up its path when it saves or loads, not when it is made.
    SaveFileTest() {
        dataDir = testsupport::FreshDataDir("save");
    }

    // Asked anew on each call, because the path follows the data folder, which a test may change.
    static std::string SavePath() { return LocalDiskSaveManager::GetInGameSaveDataPath(); }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next call reads it. Binary mode keeps line ends from being translated.
    static void WriteSaveFile(const std::string& text) { std::ofstream(SavePath(), std::ios::binary) << text; }
    // A record with something in every list, so that a member lost or swapped on the way to the
    // file shows up. The level history is filled as well, although the file does not keep it. The
    // tile's angle is a whole number of sixty-degree turns, since Load drops tiles that rest
    // between turns.
    static ActiveSaveData FullRecord() {
        ActiveSaveData d;
        d.levelNumber = 3;
        d.levelIndex = 2;
        d.score = 145;
        d.isRandom = true;
        d.allUpgradeSaveDataList = {{"speed", 2, 5}};
        d.zoneSaveDataList = {{"zone-a", "old-a", true, 40, false}};
        d.placedTileDataList = {{{0, 1, 2, 3, 4, 5}, {1, 1, 2, 0, 4, 5}, 300.0f, -1, 2, false}};
        d.orderedTileDataList = {{{0, 1, 2, 3, 4, 5}, {3, 3, 3, 0, 0, 1}}};
        d.questDataList = {{2, 6, 1, 3}};
        d.hapticDisabled = true;
        d.soundDisabled = false;
        d.currentCount = 4;
        d.isTutorialComplete = true;
        d.tutorialStepIndex = 1;
        d.highScore = 900;
        d.ratingPopupShown = true;
        d.previousLevelIndexList = {1, 2};
        return d;
    }

    std::filesystem::path dataDir;
    // Declared before the manager, so it is already capturing when the manager is built and still
    // capturing when it is destroyed.
    engine::LogCapture log;
    LocalDiskSaveManager manager;
};

TEST_F(SaveFileTest, FileIsCompactJsonWithByteOrderMarkInDeclaredOrder) {
    ASSERT_TRUE(manager.Save(ActiveSaveData{}));
    // The file name is spelled out here instead of taken from SavePath, so a changed name or
    // folder fails the test.
    EXPECT_EQ(ReadFile(dataDir / "SaveFile.brenvo"), kFreshFile);

    ASSERT_TRUE(manager.Save(FullRecord()));
    // Whole angles keep their decimal point (300.0), and the level history does not appear at all.
    EXPECT_EQ(ReadFile(SavePath()),
              kBom +
                  R"({"levelNumber":3,"levelIndex":2,"score":145,"isRandom":true,)"
                  R"("allUpgradeSaveDataList":[{"upgradeKeyName":"speed","upgradeLevel":2,"upgradePurchaseCount":5}],)"
                  R"("zoneSaveDataList":[{"ID":"zone-a","OldID":"old-a","IsPurchased":true,"currentCost":40,"IsOpen":false}],)"
                  R"("placedTileDataList":[{"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[1,1,2,0,4,5],)"
                  R"("tileAngle":300.0,"tileXGrid":-1,"tileYGrid":2,"hasQuest":false}],)"
                  R"("orderedTileDataList":[{"tileElementIndexList":[0,1,2,3,4,5],"tileElementTypeList":[3,3,3,0,0,1]}],)"
                  R"("questDataList":[{"questElementType":2,"totalQuestCount":6,"completedQuestCount":1,"questTileRewardCount":3}],)"
                  R"("hapticDisabled":true,"soundDisabled":false,"currentCount":4,"isTutorialComplete":true,)"
                  R"("tutorialStepIndex":1,"highScore":900,"ratingPopupShown":true})");
}

TEST_F(SaveFileTest, RoundTripKeepsEveryMemberButTheLevelHistory) {
    ASSERT_TRUE(manager.Save(FullRecord()));
    std::optional<ActiveSaveData> loaded = manager.Load();
    ASSERT_TRUE(loaded);
    // Both records are compared through their file text. That text leaves out the level history,
    // so the history needs the check of its own that follows.
    EXPECT_EQ(LocalDiskSaveManager::ToFileText(*loaded), LocalDiskSaveManager::ToFileText(FullRecord()));
    EXPECT_TRUE(loaded->previousLevelIndexList.empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveFileTest, NoFileLoadsNothingAndLogsNothing) {
    EXPECT_FALSE(manager.Load());
    // Checks entries of every level, not just errors: a missing file is the normal first start and
    // deserves no warning either.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SaveFileTest, MissingMembersAreNamedAndTakeInitialValuesAndUnknownOnesAreIgnored) {
    // A file without a byte-order mark is read too.
    WriteSaveFile(R"({"score":7,"futureMember":{"a":[1,2]},"placedTileDataList":[{"tileXGrid":2,"extra":true}],)"
                  R"("questDataList":null})");
    std::vector<std::string> damaged;
    // Calls the parser directly, without Load, to receive the list of what was damaged. Damage of
    // this kind still yields a record; only text that is no JSON object at all yields none.
    std::optional<ActiveSaveData> loaded = LocalDiskSaveManager::FromFileText(ReadFile(SavePath()), nullptr, &damaged);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->score, 7);
    EXPECT_EQ(loaded->highScore, 0);
    EXPECT_FALSE(loaded->isTutorialComplete);
    EXPECT_TRUE(loaded->questDataList.empty());
    // The tile without element types is left out instead of being filled with initial values,
    // while a null list simply becomes empty.
    EXPECT_TRUE(loaded->placedTileDataList.empty());
    // Joins the messages into one string, so each name can be searched for without relying on
    // their order or number.
    const std::string all = ::testing::PrintToString(damaged);
    for (const char* named : {"placed tile 0 has no tileElementTypeList", "questDataList is null", "highScore is missing",
                              "isTutorialComplete is missing", "orderedTileDataList is missing"})
        EXPECT_NE(all.find(named), std::string::npos) << named << " in " << all;
    EXPECT_EQ(all.find("futureMember"), std::string::npos) << all;
    // The file does hold `score`, so it must not be named. The search is case-sensitive, so the
    // message about `highScore` does not match it.
    EXPECT_EQ(all.find("score"), std::string::npos) << all;
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveFileTest, UnusableFileIsSetAsideWithOneError) {
    // The truncated and the trailing-text cases are cut from this valid text, so each differs from
    // a usable file in one respect only.
    const std::string valid = LocalDiskSaveManager::ToFileText(FullRecord());
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"garbage", "this is not a save"},
        {"truncated write", valid.substr(0, valid.size() / 2)},
        {"empty file", ""},
        {"not an object", kBom + "[1,2,3]"},
        {"text after the object", valid + "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with an empty folder; otherwise the broken files of earlier cases
        // would push the number past `.broken-1`.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        log.Clear();
        WriteSaveFile(c.text);

        // An empty file counts as broken, unlike a missing one, which loads nothing without a
        // word.
        EXPECT_FALSE(manager.Load());

        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(SavePath()), std::string::npos) << log.Errors()[0];
        // The file is moved, not copied: the save path is free again, and the broken text is kept
        // byte for byte under the new name.
        EXPECT_FALSE(engine::FileSystem::Exists(SavePath()));
        EXPECT_EQ(ReadFile(SavePath() + ".broken-1"), c.text);
    }
}

TEST_F(SaveFileTest, SetAsideNeverReplacesAnEarlierBrokenFile) {
    WriteSaveFile("first broken");
    // The first Load moves the broken file away, so the next write creates a new file and the
    // second Load finds the number 1 taken.
    EXPECT_FALSE(manager.Load());
    WriteSaveFile("second broken");
    EXPECT_FALSE(manager.Load());
    EXPECT_EQ(ReadFile(SavePath() + ".broken-1"), "first broken");
    EXPECT_EQ(ReadFile(SavePath() + ".broken-2"), "second broken");
}

// Widened to double, 0.1f would print as 0.10000000149011612. The float nearest to 299.99998 is
// about 299.9999695, and its shortest decimal that reads back as the same float is 299.99997,
// hence the different last digit in the expected text.
TEST_F(SaveFileTest, AnglesAreWrittenAsTheirShortestDecimal) {
    ActiveSaveData d;
    d.placedTileDataList = {{{}, {}, 0.1f, 0, 0, false}, {{}, {}, 299.99998f, 0, 0, false}};
    ASSERT_TRUE(manager.Save(d));
    const std::string text = ReadFile(SavePath());
    EXPECT_NE(text.find(R"("tileAngle":0.1,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("tileAngle":299.99997,)"), std::string::npos) << text;
    // Read as text: loading the file would drop the tiles that rest between turns.
    std::optional<ActiveSaveData> loaded = LocalDiskSaveManager::FromFileText(text);
    ASSERT_TRUE(loaded);
    // Exact comparison is intended: the shortest decimal has to give back the very same float.
    EXPECT_EQ(loaded->placedTileDataList[0].tileAngle, 0.1f);
    EXPECT_EQ(loaded->placedTileDataList[1].tileAngle, 299.99998f);
}

TEST_F(SaveFileTest, SaveReplacesTheWholeFile) {
    ASSERT_TRUE(manager.Save(FullRecord()));
    // The second text is shorter than the first, so any bytes left over from the first save would
    // show at the end.
    ASSERT_TRUE(manager.Save(ActiveSaveData{}));
    EXPECT_EQ(ReadFile(SavePath()), kFreshFile);
}

TEST_F(SaveFileTest, UnwritableFolderReportsFailure) {
    // Neither of these two folders exists, and saving does not create them, so the file cannot be
    // opened for writing.
    engine::DataFolder::SetPath((dataDir / "missing" / "folder").string());
    EXPECT_FALSE(manager.Save(ActiveSaveData{}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("SaveFile.brenvo"), std::string::npos);
}

// The file is written without the JSON library's tree; it must still be
// exactly what the library writes, for every kind of value a record holds.
TEST_F(SaveFileTest, WrittenTextIsExactlyTheJsonLibrarysForTheSameRecord) {
    using Json = nlohmann::ordered_json;
    // Builds the expected text with the library. The ordered variant keeps keys in the order they
    // are assigned, where the plain one would sort them, so the assignments below must follow the
    // order of the members in the file.
    auto reference = [](const ActiveSaveData& d) {
        auto ints = [](const game::ElementValueList& v) { return Json(std::vector<std::int32_t>(v.begin(), v.end())); };
        Json j = Json::object();
        j["levelNumber"] = d.levelNumber;
        j["levelIndex"] = d.levelIndex;
        j["score"] = d.score;
        j["isRandom"] = d.isRandom;
        // Set to an array before the loop, so an empty list is written as [] and not as null. The
        // other lists are started the same way.
        j["allUpgradeSaveDataList"] = Json::array();
        for (const auto& u : d.allUpgradeSaveDataList)
            j["allUpgradeSaveDataList"].push_back(
                {{"upgradeKeyName", u.upgradeKeyName}, {"upgradeLevel", u.upgradeLevel}, {"upgradePurchaseCount", u.upgradePurchaseCount}});
        j["zoneSaveDataList"] = Json::array();
        for (const auto& z : d.zoneSaveDataList)
            j["zoneSaveDataList"].push_back({{"ID", z.ID}, {"OldID", z.OldID}, {"IsPurchased", z.IsPurchased},
                                             {"currentCost", z.currentCost}, {"IsOpen", z.IsOpen}});
        j["placedTileDataList"] = Json::array();
        for (const auto& t : d.placedTileDataList) {
            Json tile = Json::object();
            tile["tileElementIndexList"] = ints(t.tileElementIndexList);
            tile["tileElementTypeList"] = ints(t.tileElementTypeList);
            char text[32];  // the shortest decimal that reads back as the float
            // Tries more digits until the text reads back as the same float; nine are enough for
            // every finite float. For 299.99998f six and seven digits both give 300, which is
            // another float, and eight give 299.99997.
            for (int digits = 6; digits <= 9; ++digits) {
                std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(t.tileAngle));
                if (std::strtof(text, nullptr) == t.tileAngle) break;
            }
            // The decimal goes in as the double nearest to it, which the library then prints with
            // the same few digits. Storing the float itself would bring out the long digits of its
            // widened value.
            tile["tileAngle"] = std::strtod(text, nullptr);
            tile["tileXGrid"] = t.tileXGrid;
            tile["tileYGrid"] = t.tileYGrid;
            tile["hasQuest"] = t.hasQuest;
            j["placedTileDataList"].push_back(tile);
        }
        j["orderedTileDataList"] = Json::array();
        for (const auto& t : d.orderedTileDataList)
            j["orderedTileDataList"].push_back(
                {{"tileElementIndexList", ints(t.tileElementIndexList)}, {"tileElementTypeList", ints(t.tileElementTypeList)}});
        j["questDataList"] = Json::array();
        for (const auto& q : d.questDataList)
            j["questDataList"].push_back({{"questElementType", q.questElementType}, {"totalQuestCount", q.totalQuestCount},
                                          {"completedQuestCount", q.completedQuestCount},
                                          {"questTileRewardCount", q.questTileRewardCount}});
        j["hapticDisabled"] = d.hapticDisabled;
        j["soundDisabled"] = d.soundDisabled;
        j["currentCount"] = d.currentCount;
        j["isTutorialComplete"] = d.isTutorialComplete;
        j["tutorialStepIndex"] = d.tutorialStepIndex;
        j["highScore"] = d.highScore;
        j["ratingPopupShown"] = d.ratingPopupShown;
        // An indent of -1 gives compact text, and characters beyond ASCII stay as they are. With
        // the replace handler, bytes that are not valid UTF-8 become the replacement character;
        // the default handler would throw.
        return kBom + j.dump(-1, ' ', false, Json::error_handler_t::replace);
    };

    ActiveSaveData d = FullRecord();
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus sign is applied.
    d.levelNumber = -2147483647 - 1;
    d.highScore = 2147483647;
    // Mixes characters that need escaping, a control character, a valid three-byte character and a
    // lone bad byte. The spaces after the hex escapes matter: `\xAD` directly followed by `bad`
    // would be read as one longer escape.
    d.allUpgradeSaveDataList.push_back({"quote \" slash \\ tab \t \x01 \xE4\xB8\xAD bad \xFF", -1, 0});
    // The second text ends in the first byte of a two-byte character, so the writer must notice a
    // sequence cut off by the end of the string.
    d.zoneSaveDataList.push_back({"", "\xC3", false, -5, true});
    // Covers both zeros, very small and very large values, and the two sides of 2^24, above which
    // a float no longer holds every whole number. For example, 123456789 becomes the float
    // 123456792, and its shortest decimal is 123456790.
    for (float angle : {0.0f, -0.0f, 60.0f, 360.0f, 0.1f, 299.99998f, 1e-7f, 1000000.0f, 16777215.0f, 16777216.0f,
                        123456789.0f, 3e30f, -45.5f, -60.0f})
        d.placedTileDataList.push_back({{0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, angle, -7, 2147483647, false});
    // Empty element lists, and the only tile of this record that has a quest.
    d.placedTileDataList.push_back({{}, {}, 0.0f, 0, 0, true});
    d.questDataList.push_back({5, 10, 0, 10});
    EXPECT_EQ(LocalDiskSaveManager::ToFileText(d), reference(d));
    EXPECT_EQ(LocalDiskSaveManager::ToFileText(ActiveSaveData{}), reference(ActiveSaveData{}));
}


// Changes one placed tile of a record.
template <typename Edit> void ChangeTile(ActiveSaveData& d, std::size_t i, Edit edit) {
    // Edits a copy and hands it back through Set, so the change reaches the list as a replaced
    // element and not through a reference into it.
    game::PlacedTileData tile = d.placedTileDataList[i];
    edit(tile);
    d.placedTileDataList.Set(i, tile);
}

// A whole save keeps each placed tile's text for the next one: through every
// way the record changes, the file written then (on this thread and on the
// file worker) holds exactly the bytes made afresh for the same record.
TEST_F(SaveFileTest, KeptTextWritesTheBytesMadeAfreshThroughEveryChange) {
    // Each n gives a cell of its own, (n, -n), and varying kinds and angle. For n = 40 the first
    // kind is 0, the last is 1 and the angle is 240.
    auto tile = [](int n) {
        return game::PlacedTileData{{0, 1, 2, 3, 4, 5}, {n % 4, 1, 2, 0, 4, n % 3}, 60.0f * (n % 6), n, -n, false};
    };
    // The steps run in this order on one record, and their indexes rely on it: one tile at first,
    // six after the placements, five after the undo, so indexes 0 to 4 exist for the edits that
    // follow. A step added or removed early on may break later ones.
    const std::vector<std::pair<const char*, std::function<void(ActiveSaveData&)>>> changes = {
        {"first save", [](ActiveSaveData&) {}},
        {"saved again unchanged", [](ActiveSaveData&) {}},
        {"placements", [&](ActiveSaveData& d) {
             for (int n = 0; n < 5; ++n) d.placedTileDataList.push_back(tile(n));
             d.orderedTileDataList.erase(d.orderedTileDataList.begin());
             d.score += 50;
         }},
        {"undo", [](ActiveSaveData& d) {
             d.placedTileDataList.pop_back();
             d.score -= 10;
         }},
        {"undo then a different tile in its place", [&](ActiveSaveData& d) {
             // The number of tiles stays at five while the last one differs, so kept text chosen
             // by the count alone would be out of date.
             d.placedTileDataList.Set(d.placedTileDataList.size() - 1, tile(40));
         }},
        {"a tile in the middle gains a quest", [](ActiveSaveData& d) { ChangeTile(d, 2, [](game::PlacedTileData& t) { t.hasQuest = true; }); }},
        {"a tile turns to -0", [](ActiveSaveData& d) { ChangeTile(d, 0, [](game::PlacedTileData& t) { t.tileAngle = -0.0f; }); }},
        {"a tile's element list grows", [](ActiveSaveData& d) { ChangeTile(d, 1, [](game::PlacedTileData& t) { t.tileElementTypeList = {1, 2, 3, 4, 5, 0, 7}; }); }},
        {"a tile after it turns", [](ActiveSaveData& d) { ChangeTile(d, d.placedTileDataList.size() - 1, [](game::PlacedTileData& t) { t.tileAngle = 120.0f; }); }},
        {"kinds past four bits and below zero", [](ActiveSaveData& d) {
             // 15 is the largest value four bits can hold, so 16 and -1 test kinds that a packed
             // form of the lists could not tell from others.
             ChangeTile(d, 2, [](game::PlacedTileData& t) { t.tileElementTypeList = {16, 1, 2, 3, 4, 5}; });
             ChangeTile(d, 3, [](game::PlacedTileData& t) { t.tileElementIndexList = {0, 1, 2, 3, 4, -1}; });
         }},
        {"a kind past four bits to another", [](ActiveSaveData& d) { ChangeTile(d, 2, [](game::PlacedTileData& t) { t.tileElementTypeList[0] = 17; }); }},
        {"the long list back to six", [](ActiveSaveData& d) { ChangeTile(d, 1, [](game::PlacedTileData& t) { t.tileElementTypeList = {1, 2, 3, 4, 5, 0}; }); }},
        {"a quest after them", [](ActiveSaveData& d) { ChangeTile(d, 4, [](game::PlacedTileData& t) { t.hasQuest = true; }); }},
        {"quests change", [](ActiveSaveData& d) {
             // One quest is added and an existing one changes in place, so both the length and the
             // contents of the list differ.
             d.questDataList.push_back({4, 8, 2, 5});
             d.questDataList.front().completedQuestCount = 6;
         }},
        {"upgrades and zones change", [](ActiveSaveData& d) {
             d.allUpgradeSaveDataList.push_back({"range", 1, 1});
             d.zoneSaveDataList.front().IsOpen = true;
         }},
        {"a restored record of its own", [&](ActiveSaveData& d) {
             // The whole record is replaced, so nothing kept from the former tiles may be used
             // again. With the three added tiles it holds four.
             d = FullRecord();
             for (int n = 100; n < 103; ++n) d.placedTileDataList.push_back(tile(n));
         }},
        {"a board of a few chunks", [&](ActiveSaveData& d) {
             // Adds 1200 tiles to the four, 1204 in all.
             for (int n = 200; n < 1400; ++n) d.placedTileDataList.push_back(tile(n));
         }},
        {"a tile of an early chunk gains a quest", [](ActiveSaveData& d) { ChangeTile(d, 100, [](game::PlacedTileData& t) { t.hasQuest = true; }); }},
        {"undone into a full chunk, then placed again", [&](ActiveSaveData& d) {
             // Cuts the list from 1204 tiles to 1000 and adds a different one as the 1001st, where
             // another tile's text was kept before.
             d.placedTileDataList.resize(1000);
             d.placedTileDataList.push_back(tile(41));
         }},
        {"a new game", [](ActiveSaveData& d) { d.ResetValues(); }},
        {"the first tile of the new game", [&](ActiveSaveData& d) { d.placedTileDataList.push_back(tile(7)); }},
    };
    // Both passes go through all the steps from a new record, with a new manager and new kept
    // text.
    for (const bool onWorker : {false, true}) {
        SCOPED_TRACE(onWorker ? "on the file worker" : "on this thread");
        // Declared before the manager that is given a pointer to it, so it is destroyed after that
        // manager.
        engine::BackgroundFileWriter worker;
        LocalDiskSaveManager saves;
        if (onWorker) saves.UseBackgroundWriter(&worker);
        // Lives through all the steps of a pass, like the text inside the manager. It is compared
        // directly, apart from what reaches the disk.
        game::SaveFileText kept;
        ActiveSaveData record = FullRecord();
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(name);
            change(record);
            // Made from the record alone, with nothing kept from earlier steps, and so the measure
            // for both checks below.
            const std::string fresh = LocalDiskSaveManager::ToFileText(record);
            EXPECT_EQ(kept.For(record).Joined(), fresh);
            ASSERT_TRUE(saves.Save(record));
            // The worker may still be writing when Save returns, so the file may be read only
            // after this wait. It reports success without a worker too.
            ASSERT_TRUE(saves.WaitForBackgroundSave());
            EXPECT_EQ(ReadFile(SavePath()), fresh);
        }
    }
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
