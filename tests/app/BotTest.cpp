/*
 * Checks the bot at three levels: its command-line options, whole headless runs of the app, and
 * single choices or frames on the board fixture. The whole runs share one path: parse the options,
 * run the app on a data folder named after the process id, then read back the summary line, the
 * analytics log and, in two of them, the save. Their seeds are fixed, and some expected events
 * hold for those seeds. The fixture tests lay tiles by hand, so the best cell is known beforehand,
 * and step the engine frame by frame.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Bot.h"
#include "app/Options.h"
#include "board/BoardFixture.h"
#include "board/HexagonHelper.h"
#include "board/LocalDiskSaveManager.h"
#include "engine/Canvas.h"
#include "engine/UiElement.h"
#include "board/CameraController.h"
#include "framework/PopupManager.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

using game::board::GridIndex;
using game::board::HexagonHelper;

// Puts a program name in front, as argv has one, so the tests list just the options. The pointers
// are borrowed: a folder's c_str() passed in must outlive the call.
app::ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "hexvale");
    return app::ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(BotOptions, CountMustBeAWholeNumberOfZeroOrMore) {
    const app::ParseResult given = Parse({"--headless", "--bot", "40"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->botPlacements, 40);
    // The default of -1 tells a run without the option from one that asks for 0 placements.
    EXPECT_EQ(Parse({}).options->botPlacements, -1);
    EXPECT_EQ(Parse({"--bot", "0"}).options->botPlacements, 0);
    // Covers a negative number, a word, trailing letters, an empty value, a fraction and a number
    // too large for a 32-bit int. The error has to name the option at fault.
    for (const char* count : {"-1", "ten", "4x", "", "1.5", "99999999999"}) {
        const app::ParseResult r = Parse({"--bot", count});
        EXPECT_FALSE(r.options) << count;
        EXPECT_NE(r.error.find("--bot"), std::string::npos) << count;
    }
    EXPECT_FALSE(Parse({"--bot"}).options);
}

TEST(BotOptions, PaceAndModelAreNamed) {
    EXPECT_EQ(Parse({}).options->botPace, app::BotPace::Player);
    EXPECT_EQ(Parse({"--bot-pace", "player"}).options->botPace, app::BotPace::Player);
    EXPECT_EQ(Parse({"--bot-pace", "fast"}).options->botPace, app::BotPace::Fast);
    EXPECT_EQ(Parse({"--bot-pace", "slow"}).options->botPace, app::BotPace::Slow);
    EXPECT_EQ(Parse({}).options->botModel, "player");
    EXPECT_EQ(Parse({"--bot-model", "weak"}).options->botModel, "weak");
    // Each case begins with the option it misuses, so bad[0] is what the error must mention. The
    // first case spells out its type because the list's element type is deduced from it; bare
    // braces have none. The one-word cases leave out the value.
    for (std::vector<const char*> bad : {std::vector<const char*>{"--bot-pace", "sleepy"}, {"--bot-pace", ""}, {"--bot-pace"},
                                         {"--bot-model", "expert"}, {"--bot-model"}}) {
        const app::ParseResult r = Parse(bad);
        EXPECT_FALSE(r.options);
        EXPECT_NE(r.error.find(bad[0]), std::string::npos);
    }
}

// The whole app as the command line runs it: the summary line, then the save
// and the analytics log it leaves behind.
TEST(BotRun, FortyPlacementsLeaveAConnectedBoardWhoseRoadsAndRiversRunOn) {
    // Other builds may run this test at the same time.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hexvale-bot-run-" + std::to_string(::getpid()));
    // An earlier process with the same id may have left a folder here, and its save or log would
    // mix with this run's.
    std::filesystem::remove_all(dir);
    const app::ParseResult parsed =
        Parse({"--headless", "--skip-tutorial", "--bot", "40", "--seed", "1", "--data-dir", dir.c_str()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    ::testing::internal::CaptureStdout();
    const int code = app::App(*parsed.options).Run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    // 40 placements and the start tile make 41. The spaces on both sides keep a longer number,
    // such as 410, from matching.
    EXPECT_NE(out.find(" placed=41 "), std::string::npos) << out;

    const auto save = game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo"));
    ASSERT_TRUE(save);
    EXPECT_NE(out.find(" score=" + std::to_string(save->score)), std::string::npos) << out;
    EXPECT_GT(save->score, 0);

    // Every tile on its own cell, kinds by the side of the board they face.
    std::map<std::pair<int, int>, game::ElementValueList> board;
    for (const game::PlacedTileData& tile : save->placedTileDataList) {
        ASSERT_EQ(tile.tileElementTypeList.size(), 6u);
        // emplace refuses a cell that is already taken and returns false, which is how two tiles
        // on one cell show up.
        EXPECT_TRUE(board.emplace(std::make_pair(tile.tileXGrid, tile.tileYGrid), tile.tileElementTypeList).second)
            << "two tiles on " << tile.tileXGrid << "," << tile.tileYGrid;
    }
    ASSERT_EQ(board.size(), 41u);

    // Flood fill from the start tile at (0, 0). A cell is marked when it is pushed, not when it is
    // popped, so none enters the queue twice and the loop ends.
    std::set<std::pair<int, int>> reached{{0, 0}};
    std::queue<GridIndex> open;
    open.push({0, 0});
    while (!open.empty()) {
        const GridIndex cell = open.front();
        open.pop();
        for (int e = 0; e < 6; ++e) {
            const GridIndex n = HexagonHelper::Neighbour(cell, e);
            // The board is asked first, so empty cells never get into the reached set; otherwise
            // its size could not be compared with the board's.
            if (board.count({n.x, n.y}) && reached.insert({n.x, n.y}).second) open.push(n);
        }
    }
    EXPECT_EQ(reached.size(), board.size()) << "tiles cut off from the start tile";

    for (const auto& [at, kinds] : board) {
        const GridIndex cell{at.first, at.second};
        for (int e = 0; e < 6; ++e) {
            const GridIndex n = HexagonHelper::Neighbour(cell, e);
            auto neighbour = board.find({n.x, n.y});
            if (neighbour == board.end()) continue;
            const int mine = kinds[static_cast<size_t>(e)];
            // The same edge seen from the other tile: the neighbour's list is read at the side
            // that faces back to this cell, not at index e.
            const int theirs = neighbour->second[static_cast<size_t>(HexagonHelper::ElementFacing(n, cell))];
            // Only kinds 4 and 5, the roads and rivers of the test's name, must meet their own
            // kind. Each shared edge is visited from both tiles, so a plain side 0 against a 4
            // passes here but fails when the loop reaches the other tile.
            if (mine == 4 || mine == 5) {
                EXPECT_EQ(theirs, mine) << "edge " << e << " of " << cell.x << "," << cell.y;
            }
        }
    }

    // The last score the analytics log reported is the saved one. The review
    // was asked for once, as the fourth level completed; the bot closed its card.
    // Each score adds to the total before it, and an undo the bot took gives
    // back the total from before its placement.
    std::ifstream log(dir / "analytics.jsonl");
    // The running total, replayed from the log. From 30, a score of 20 has to report 50, and
    // undoing that placement has to report 30 again.
    int lastTotal = 0;
    int undos = 0;
    std::vector<std::string> reviewAndLevels;
    for (std::string line; std::getline(log, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        // value() with a default lets events that lack the field pass by instead of throwing.
        // Scores, undos and the review are told by name, completed levels by type.
        if (event.value("name", "") == "score_spawned_transaction") {
            EXPECT_EQ(event["params"]["total_score"].get<int>(), lastTotal + event["params"]["spawned_score"].get<int>());
            lastTotal = event["params"]["total_score"];
        }
        if (event.value("name", "") == "undo_placement") {
            ++undos;
            EXPECT_EQ(event["params"]["total_score"].get<int>(), lastTotal - event["params"]["undone_score"].get<int>());
            lastTotal = event["params"]["total_score"];
        }
        if (event.value("name", "") == "rate_us") reviewAndLevels.push_back("rate_us");
        if (event.value("type", "") == "level_completed")
            reviewAndLevels.push_back("level " + std::to_string(event.value("level", 0)));
    }
    EXPECT_EQ(lastTotal, save->score);
    EXPECT_GE(undos, 1);  // the seed's draws take one placement back
    // A fatal check, because the comparison below takes six elements and would run past the end of
    // a shorter list.
    ASSERT_GE(reviewAndLevels.size(), 6u);
    // Compares the order of the first six entries; the parentheses around the expected list keep
    // its commas from splitting the macro's arguments. A second review request later in the run is
    // caught by the count that follows.
    EXPECT_EQ(std::vector<std::string>(reviewAndLevels.begin(), reviewAndLevels.begin() + 6),
              (std::vector<std::string>{"level 1", "level 2", "level 3", "level 4", "rate_us", "level 5"}));
    EXPECT_EQ(std::count(reviewAndLevels.begin(), reviewAndLevels.end(), "rate_us"), 1);
    EXPECT_TRUE(save->ratingPopupShown);
    // Every move, the undos and the quest rewards among them, fitted the save
    // journal: no error on the way (a move that did not fit logs one).
    std::istringstream gameLog(ReadFile(dir / "hexvale.log"));
    for (std::string line; std::getline(gameLog, line);) EXPECT_FALSE(line.starts_with("error:")) << line;
    // A failed ASSERT returns before this line and leaves the folder on disk, while a failed
    // EXPECT still gets here.
    std::filesystem::remove_all(dir);
}

// The money loop end to end: a short queue of 12 runs out, the bot watches the
// game-end video for ten more tiles, and the advertisements it sat through
// are paid for in the analytics log. Without fill the game simply ends.
TEST(BotRun, ShortQueueEndsTheGameAndARewardedVideoBuysMoreTiles) {
    struct Case {
        const char* mode;
        bool fills;
    };
    // Both modes play the same seed and start from the same short queue, so they differ in whether
    // advertisements fill.
    for (const Case& c : {Case{"fill", true}, Case{"nofill", false}}) {
        SCOPED_TRACE(c.mode);
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("hexvale-money-loop-" + std::string(c.mode) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // The config is written before the app runs, and an ofstream does not create missing
        // folders.
        std::filesystem::create_directories(dir);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the app starts.
        std::ofstream(dir / "remote_config.json") << R"({"v0_standard_start_tile_count": 12})";
        const app::ParseResult parsed = Parse(
            {"--headless", "--skip-tutorial", "--bot", "40", "--seed", "2", "--ads", c.mode, "--data-dir", dir.c_str()});
        ASSERT_TRUE(parsed.options) << parsed.error;
        ::testing::internal::CaptureStdout();
        const int code = app::App(*parsed.options).Run();
        const std::string out = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(code, 0) << out;
        int placed = -1, queue = -1;
        // rfind picks the last "placed=" in the output, and sscanf must read both numbers from
        // there. The fields therefore have to stay next to each other and in this order in the
        // summary line.
        ASSERT_EQ(std::sscanf(out.substr(out.rfind("placed=")).c_str(), "placed=%d queue=%d", &placed, &queue), 2) << out;
        --placed;  // the start tile

        std::map<std::string, int> events;
        std::set<std::string> formats;
        std::ifstream log(dir / "analytics.jsonl");
        for (std::string line; std::getline(log, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            const std::string name = event.value("name", "");
            ++events[name];
            if (name == "ad_impression") {
                formats.insert(event["params"]["ad_format"].get<std::string>());
                EXPECT_EQ(event["params"]["currency"], "USD");
                EXPECT_GT(event["params"]["value"].get<double>(), 0.0);
            }
        }
        // Indexing the map gives 0 for an event that never occurred, so the sums below need no
        // special case.
        const int claimed = events["rw_game_end_tiles_claimed"];
        const int offered = events["rw_tile_offer_claimed"];  // offered tiles skip the queue
        // Ten tiles for each game-end video and each completed quest.
        EXPECT_EQ(queue, 12 - (placed - offered) + 10 * (claimed + events["quest_completed"]));
        EXPECT_EQ(events["ad_impression"], events["custom_ad_impression"]);
        if (c.fills) {
            EXPECT_GT(placed, 12);
            EXPECT_GE(claimed, 1);
            EXPECT_GE(events["inter_ad_impression"], 1);
            EXPECT_TRUE(formats.count("Rewarded Video"));
            EXPECT_TRUE(formats.count("Fullscreen"));
        } else {
            // One completed quest makes this 22. Together with the empty queue and no claims, the
            // sum above then leaves no room for offered tiles: every placement came from the
            // queue.
            EXPECT_EQ(placed, 12 + 10 * events["quest_completed"]);  // every tile it had, then the end
            EXPECT_EQ(queue, 0);
            EXPECT_EQ(claimed, 0);
            EXPECT_EQ(events["ad_impression"], 0);
        }
        std::filesystem::remove_all(dir);
    }
}

// A first run: the bot follows the tutorial's hints through its four
// placements, counts them among its twelve and plays on normally.
TEST(BotRun, FirstRunPlaysTheTutorialThenTheGame) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hexvale-bot-tutorial-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // No --skip-tutorial here, and the folder was just removed, so the app finds no save and
    // treats this as a first run.
    const app::ParseResult parsed = Parse({"--headless", "--bot", "12", "--seed", "3", "--data-dir", dir.c_str()});
    ASSERT_TRUE(parsed.options) << parsed.error;
    ::testing::internal::CaptureStdout();
    const int code = app::App(*parsed.options).Run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    EXPECT_NE(out.find(" placed=14 "), std::string::npos) << out;  // two prepared tiles and twelve placed

    std::vector<std::string> tutorial;
    std::ifstream log(dir / "analytics.jsonl");
    for (std::string line; std::getline(log, line);) {
        const std::string name = nlohmann::json::parse(line).value("name", "");
        // rfind from position 0 is a prefix test. Quest completions are kept in the same list
        // because their place between the tutorial's start and end is part of what is checked.
        if (name.rfind("tutorial_", 0) == 0 || name == "quest_completed") tutorial.push_back(name);
    }
    ASSERT_GE(tutorial.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(tutorial.begin(), tutorial.begin() + 4),
              (std::vector<std::string>{"tutorial_started", "quest_completed", "quest_completed", "tutorial_completed"}));

    const auto save = game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo"));
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->isTutorialComplete);
    std::set<std::pair<int, int>> cells;
    for (const game::PlacedTileData& tile : save->placedTileDataList) cells.insert({tile.tileXGrid, tile.tileYGrid});
    // Looks at the final board, so it proves that these four cells were filled, not when or in
    // which order.
    for (const auto& target : {std::pair{0, -1}, {1, 0}, {2, 0}, {2, -2}})
        EXPECT_TRUE(cells.count(target)) << target.first << "," << target.second;
    // The set drops duplicates, so 14 cells for the 14 tiles of the summary also means that no two
    // share one.
    EXPECT_EQ(cells.size(), 14u);
    std::filesystem::remove_all(dir);
}

// The bot inside the board's own test scene.
class BotOnBoard : public boardtest::BoardFixture {
protected:
    // Runs the bot until it stops, at most `frames` frames.
    int Play(app::Bot& bot, int frames = 3000) {
        // The bot acts before each frame, so that frame handles what it did. If the frame limit
        // runs out first, the count returned is lower than the one asked for; the limit keeps a
        // stuck bot from hanging the test.
        for (int i = 0; i < frames && !bot.Finished(); ++i) {
            bot.BeforeFrame(engine);
            Frame();
        }
        return bot.Placed();
    }
    engine::Vec2 PlaceButtonPoint() {
        return ui().placeTileButton->gameObject().GetComponent<engine::UiElement>()->ScreenRect().Center();
    }
    // Queues a touch of finger 0 at a screen point; nothing reacts until the next Frame(). A tap
    // is Began followed by Ended at the same point.
    void Finger(engine::FingerPhase phase, const engine::Vec2& at) { engine.Input().Submit({0, phase, at}); }
};

TEST_F(BotOnBoard, ChoosesTheTurnWithTheMostMatchesAndBreaksTiesBySeed) {
    // Both farm edges face (1, 1); no other free cell meets one.
    PutTile({0, 1}, boardtest::Kinds({0, 1, 0, 0, 0, 0}));
    PutTile({1, 0}, boardtest::Kinds({0, 0, 0, 0, 0, 1}));
    // With farms on all six sides every turn matches both edges at (1, 1), so the cell is settled
    // and the turn is a pure tie.
    game::board::Tile& hand = HandTile(boardtest::Kinds({1, 1, 1, 1, 1, 1}));
    std::set<float> yaws;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random random(seed);
        const auto choice = app::Bot::ChooseBest(board(), hand, {}, random);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->cell, (GridIndex{1, 1}));
        EXPECT_EQ(choice->matches, 2);
        yaws.insert(choice->yaw);
        // A fresh generator with the same seed has to repeat the turn; reusing the first one would
        // continue its sequence instead.
        engine::Random again(seed);
        EXPECT_EQ(app::Bot::ChooseBest(board(), hand, {}, again)->yaw, choice->yaw);
    }
    EXPECT_GT(yaws.size(), 1u);  // six equal turns: the seed picks among them

    engine::Random random(1);
    // The third argument lists cells to leave out. Without (1, 1) no farm edge can be met, and
    // sides of kind 0 do not count as matches.
    const auto elsewhere = app::Bot::ChooseBest(board(), hand, {{1, 1}}, random);
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(elsewhere->cell, (GridIndex{1, 1}));
    EXPECT_EQ(elsewhere->matches, 0);
}

TEST_F(BotOnBoard, PlayerModelsChooseByTheirOwnMeasure) {
    // Two farm edges meet at (1, 1); one forest edge meets another free cell.
    PutTile({0, 1}, boardtest::Kinds({0, 1, 0, 0, 0, 0}));
    PutTile({1, 0}, boardtest::Kinds({2, 0, 0, 0, 0, 1}));
    // Five farm sides and one forest side: a turn can match two farms at (1, 1) or meet the forest
    // edge elsewhere, so the models have something to disagree about.
    game::board::Tile& hand = HandTile(boardtest::Kinds({1, 1, 1, 2, 1, 1}));
    const auto fitting = app::FittingChoices(board(), hand, {});
    // A choice fits when the cell and the turn both appear in the list; the right cell with a
    // wrong turn does not pass.
    const auto fits = [&](const app::BotChoice& c) {
        return std::any_of(fitting.begin(), fitting.end(),
                           [&](const app::BotChoice& f) { return f.cell == c.cell && f.yaw == c.yaw; });
    };
    board().CreateQuest(1, game::board::TileComponentType::Forest);  // one forest match finishes it

    std::unordered_set<GridIndex> weakCells;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        // Each model draws from its own generator with the same seed, so the draws of one cannot
        // shift the picks of another.
        engine::Random a(seed), b(seed), c(seed);
        const auto player = app::ChooseFor(app::BotModel::Player, board(), hand, {}, a);
        const auto strong = app::ChooseFor(app::BotModel::Strong, board(), hand, {}, b);
        const auto weak = app::ChooseFor(app::BotModel::Weak, board(), hand, {}, c);
        ASSERT_TRUE(player && strong && weak);
        EXPECT_EQ(player->cell, (GridIndex{1, 1}));  // the most matched edges
        EXPECT_EQ(player->matches, 2);
        // The quest outweighs the count of edges: one forest match is wanted here although (1, 1)
        // offers two farm matches.
        EXPECT_GE(strong->matchesByKind[static_cast<size_t>(game::board::TileComponentType::Forest)], 1);
        EXPECT_TRUE(fits(*weak));
        weakCells.insert(weak->cell);
    }
    EXPECT_GT(weakCells.size(), 2u);  // any fitting cell, not the best one
}

TEST_F(BotOnBoard, TheCellsInViewComeFirstWhenOneMeetsALikeEdge) {
    // Two farm edges meet at (1, 1); one forest edge meets another free cell.
    PutTile({0, 1}, boardtest::Kinds({0, 1, 0, 0, 0, 0}));
    PutTile({1, 0}, boardtest::Kinds({2, 0, 0, 0, 0, 1}));
    game::board::Tile& hand = HandTile(boardtest::Kinds({1, 1, 1, 2, 1, 1}));
    const GridIndex best{1, 1};
    std::unordered_set<GridIndex> blank;  // cells where no turn meets a like edge
    for (const app::BotChoice& c : app::FittingChoices(board(), hand, {})) blank.insert(c.cell);
    // A second pass is needed because a cell appears once for each fitting turn. Erasing during
    // the first pass would let a later turn with no match put the cell back.
    for (const app::BotChoice& c : app::FittingChoices(board(), hand, {}))
        if (c.matches > 0) blank.erase(c.cell);
    ASSERT_GT(blank.size(), 1u);
    const auto all = [](const GridIndex&) { return true; };
    const auto notBest = [&](const GridIndex& g) { return g != best; };
    const auto blankOnly = [&](const GridIndex& g) { return blank.count(g) > 0; };
    const auto none = [](const GridIndex&) { return false; };

    struct Case {
        const char* what;
        app::BotModel model;
        std::function<bool(const GridIndex&)> inView;
        int matches;
        bool inSight;  // the pick lies in view
    };
    // Hiding (1, 1) leaves the forest edge as the best in view, worth 1. When nothing in view
    // matches, the player model goes back to (1, 1), worth 2 but out of view. The weak model stays
    // in view even for 0 matches.
    const Case cases[] = {
        {"the best in view", app::BotModel::Player, all, 2, true},
        {"the best off screen, a like edge in view", app::BotModel::Player, notBest, 1, true},
        {"no like edge in view: the best anywhere", app::BotModel::Player, blankOnly, 2, false},
        {"nothing in view", app::BotModel::Player, none, 2, false},
        {"the weak model takes what it sees", app::BotModel::Weak, blankOnly, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            engine::Random random(seed);
            const auto choice = app::ChooseFor(c.model, board(), hand, {}, random, c.inView);
            ASSERT_TRUE(choice);
            EXPECT_EQ(choice->matches, c.matches);
            EXPECT_EQ(c.inView(choice->cell), c.inSight);
            // Two matches can be had at (1, 1) alone, so such a pick must be that cell.
            if (c.matches == 2) {
                EXPECT_EQ(choice->cell, best);
            }
        }
    }
}

TEST_F(BotOnBoard, StopsWhenNoTileIsLeft) {
    auto* queue = board().TileOrderHolder();
    while (queue->OrderedTiles.size() > 3) queue->OrderedTiles.pop_back();
    // Asks for 10 placements with 3 tiles left, so the bot has to finish because the queue is
    // empty. With the start tile that makes 4 on the board.
    app::Bot bot(10, 1);
    EXPECT_EQ(Play(bot), 3);
    EXPECT_TRUE(bot.Finished());
    EXPECT_EQ(board().PlacedTileCount(), 4u);
    EXPECT_EQ(board().CurrentTile(), nullptr);
}

TEST_F(BotOnBoard, PansToAFarCellThatMatchesBest) {
    // A lane of plain tiles running north, with farms only at its far end.
    for (int y = 1; y < 12; ++y) PutTile({0, y}, boardtest::Kinds({0, 0, 0, 0, 0, 0}));
    PutTile({0, 12}, boardtest::Kinds({1, 1, 1, 1, 1, 1}));
    HandTile(boardtest::Kinds({1, 1, 1, 1, 1, 1}));
    // Projects the cell beyond the farms to the screen. It must lie outside the screen's height at
    // the start, or the bot could reach it without panning and the test would prove nothing.
    const engine::Vec3 far = engine::Camera::Main()->WorldToScreenPoint(game::board::GetWorldPositionByGridIndex({0, 13}));
    ASSERT_FALSE(far.y > 0 && far.y < static_cast<float>(engine.GetScreen().height)) << "the far end starts on screen";

    app::Bot bot(1, 1);
    ASSERT_EQ(Play(bot), 1);
    const game::board::Tile* placed = board().PlacedTiles().back();
    const GridIndex cell{placed->PlaceX(), placed->PlaceY()};
    bool besideTheFarms = false;
    // Accepts any of the six cells around (0, 12), since the farm tile matches on whichever side
    // is free.
    for (int e = 0; e < 6; ++e) besideTheFarms |= HexagonHelper::Neighbour(cell, e) == GridIndex{0, 12};
    EXPECT_TRUE(besideTheFarms) << cell.x << "," << cell.y;
    EXPECT_GE(placed->ElementIndexAndNeighbourType.size(), 1u);
}

TEST_F(BotOnBoard, TwoPressesOfThePlaceButtonInOneFramePlaceOnce) {
    TouchCell({0, 1});
    Frame();
    ASSERT_TRUE(ui().IsPlaceButtonShown());
    const engine::Vec2 at = PlaceButtonPoint();
    // Both presses are queued before a frame runs, so a single frame receives them together. A
    // second placement would show as 3 tiles on the board and 48 in the queue.
    for (int i = 0; i < 2; ++i) {
        Finger(engine::FingerPhase::Began, at);
        Finger(engine::FingerPhase::Ended, at);
    }
    Frame();
    Frame();
    EXPECT_EQ(board().PlacedTileCount(), 2u);
    EXPECT_EQ(board().TileOrderHolder()->OrderedTiles.size(), 49u);
    EXPECT_FALSE(ui().IsRedImageOpen());
}

TEST_F(BotOnBoard, TapsDuringATurnNeitherTurnFurtherNorLetAPressThrough) {
    TouchCell({0, 1});
    Frame();
    const engine::Vec2 tile = ScreenPointOf({0, 1});
    Finger(engine::FingerPhase::Began, tile);
    Finger(engine::FingerPhase::Ended, tile);
    Frame();
    // Makes sure the turn is under way, so the taps that follow really fall inside it.
    ASSERT_TRUE(board().IsRotating());
    for (int i = 0; i < 3; ++i) {
        Finger(engine::FingerPhase::Began, tile);
        Finger(engine::FingerPhase::Ended, tile);
        Finger(engine::FingerPhase::Began, PlaceButtonPoint());
        Finger(engine::FingerPhase::Ended, PlaceButtonPoint());
        Frame();
    }
    EXPECT_EQ(board().PlacedTileCount(), 1u);
    // Lets the turn finish before the angle is read. One step is 60 degrees; had the three later
    // taps counted as well, the tile would end at 240.
    RunFor(0.3f);
    EXPECT_EQ(game::board::ReadYaw(current().transform()), 60.0f);
}

// A popup over the board (the lesson here) is closed by a tap on its button,
// and the game goes on.
TEST_F(BotOnBoard, ClosesAPopupByTouchAndPlaysOn) {
    brenvo_core::PopupManager* popups = brenvo_core::PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
    app::Bot bot(3, 1);
    // A few frames of play first, so the popup interrupts a bot that is already running.
    for (int i = 0; i < 5; ++i) {
        bot.BeforeFrame(engine);
        Frame();
    }
    popups->OpenLessonPopup();
    int closedAfter = -1;
    for (int i = 0; i < 3000 && !bot.Finished(); ++i) {
        bot.BeforeFrame(engine);
        Frame();
        // Keeps the first frame without an open popup; the test for a negative value stops later
        // frames from overwriting it.
        if (closedAfter < 0 && !popups->AnyPopupOpen()) closedAfter = i;
    }
    EXPECT_GE(closedAfter, 10);  // it waited for the popup to come in
    EXPECT_LT(closedAfter, 60);
    EXPECT_EQ(bot.Placed(), 3);
}

}  // namespace
