// A player's fast taps, recorded and played again: a cell picked while the
// tile is still turning from a tap ten frames before. The placement must
// score the matches of the cell and yaw the tile lands with, counted here
// from the board's tiles, not by the game's own matching.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameStart.h"
#include "app/Options.h"
#include "app/RunRecording.h"
#include "board/HexagonHelper.h"
#include "board/LocalDiskSaveManager.h"
#include "board/TileManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/UiButton.h"
#include "engine/UiElement.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"
#include "monetization/MediationSdk.h"

namespace {

namespace fs = std::filesystem;
using game::board::GridIndex;
using game::board::HexagonHelper;
using game::board::Tile;
using game::board::TileManager;

constexpr float kStep = 1.0f / 60.0f;
// A seed whose second tile, unturned, meets the first on a free cell: the
// turn's end used to re-key it under that match (35 points where 10 are right).
constexpr std::uint64_t kSeed = 6;
constexpr int kRoad = 4;
constexpr int kWater = 5;

// The board as kinds by the side they face, from the placed tiles.
using Board = std::map<std::pair<int, int>, std::vector<int>>;

// Edges of the tile on `cell` that meet the same non-empty kind across the way.
int MatchedEdges(const Board& board, const GridIndex& cell) {
    const std::vector<int>& mine = board.at({cell.x, cell.y});
    int matches = 0;
    for (int e = 0; e < 6; ++e) {
        const GridIndex n = HexagonHelper::Neighbour(cell, e);
        auto it = board.find({n.x, n.y});
        if (it == board.end()) continue;
        const int theirs = it->second[static_cast<size_t>(HexagonHelper::OppositeElement(e))];
        if (mine[static_cast<size_t>(e)] != 0 && mine[static_cast<size_t>(e)] == theirs) ++matches;
    }
    return matches;
}

// Roads and rivers of the tile on `cell` run on into its placed neighbours.
bool RoadsAndRiversRunOn(const Board& board, const GridIndex& cell) {
    const std::vector<int>& mine = board.at({cell.x, cell.y});
    for (int e = 0; e < 6; ++e) {
        const GridIndex n = HexagonHelper::Neighbour(cell, e);
        auto it = board.find({n.x, n.y});
        if (it == board.end()) continue;
        const int a = mine[static_cast<size_t>(e)];
        const int b = it->second[static_cast<size_t>(HexagonHelper::OppositeElement(e))];
        if ((a == kRoad || a == kWater || b == kRoad || b == kWater) && a != b) return false;
    }
    return true;
}

Board BoardOf(const game::ActiveSaveData& save) {
    Board board;
    for (const game::PlacedTileData& tile : save.placedTileDataList)
        board[{tile.tileXGrid, tile.tileYGrid}] = std::vector<int>(tile.tileElementTypeList.begin(), tile.tileElementTypeList.end());
    return board;
}

app::Options ParseArgs(std::vector<std::string> args) {
    std::vector<const char*> argv{"hexvale"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options) << parsed.error;
    return parsed.options ? *parsed.options : app::Options{};
}

std::optional<game::ActiveSaveData> ReadSave(const fs::path& dir) {
    std::string error;
    const auto text = engine::FileSystem::ReadAllText((dir / "SaveFile.brenvo").string(), &error);
    return text ? game::LocalDiskSaveManager::FromFileText(*text) : std::nullopt;
}

// The game as a headless run plays it, driven by a scripted finger whose
// records are written down as --record would.
class ScriptedRun {
public:
    ScriptedRun(const fs::path& dir, const std::string& record) {
        const std::vector<std::string> args{"--headless", "--skip-tutorial", "--seed", std::to_string(kSeed)};
        _options = ParseArgs(args);
        engine::DataFolder::SetPath(dir.string());
        app::RunHeader header;
        header.args = {"--headless", "--skip-tutorial"};
        header.seed = kSeed;
        header.fixedStep = kStep;
        _recorder.Open(record, header, nullptr);
        const float pixelsPerUnit = engine::Canvas::ScaleFactorFor(_options.width, _options.height);
        _engine.Input().onSubmit = [this, pixelsPerUnit](const engine::TouchRecord& r) {
            _recorder.Touch(_frame, r, pixelsPerUnit);
        };
        std::string error;
        EXPECT_TRUE(app::StartGame(_engine, _options, kSeed, &error)) << error;
    }
    ~ScriptedRun() {
        _recorder.End(_frame);
        _engine.SetFocus(false);
        _engine.Quit();
    }
    static void EndServices() {
        app::EndGameServices();
        sdk::Mediation::Use(nullptr);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            _engine.RunFrame(kStep);
            ++_frame;
        }
    }
    TileManager* Board() {
        auto* board = engine::FindObjectOfType<TileManager>();
        return board && board->HasStarted() ? board : nullptr;
    }
    engine::Vec2 PointOf(const GridIndex& cell) {
        const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(game::board::GetWorldPositionByGridIndex(cell));
        return {p.x, p.y};
    }
    bool OnScreen(const engine::Vec2& p) {
        const engine::Screen& screen = _engine.GetScreen();
        return p.x > 60 && p.y > 60 && p.x < static_cast<float>(screen.width) - 60 &&
               p.y < static_cast<float>(screen.height) - 60 && !engine::Canvas::IsPointerOverUI(p);
    }
    // A finger down in one frame and up in the next.
    void Tap(const engine::Vec2& at) {
        _engine.Input().Submit({0, engine::FingerPhase::Began, at});
        Run(1);
        _engine.Input().Submit({0, engine::FingerPhase::Ended, at});
        Run(1);
    }
    void PressPlace() {
        auto* ui = brenvo_core::Singleton::Get<game::UIManager>();
        ASSERT_TRUE(ui && ui->placeTileButton);
        const auto* element = ui->placeTileButton->gameObject().GetComponent<engine::UiElement>();
        ASSERT_TRUE(element);
        Tap(element->ScreenRect().Center());
    }
    // Free cells the tile in hand fits, next to `cell`, in element order.
    std::vector<GridIndex> FreeCellsAround(const GridIndex& cell) {
        std::vector<GridIndex> cells;
        for (int e = 0; e < 6; ++e) {
            const GridIndex n = HexagonHelper::Neighbour(cell, e);
            const auto* indicator = Board()->IndicatorAt(n);
            if (indicator && !indicator->IsIndicatorHasDisabled() && OnScreen(PointOf(n))) cells.push_back(n);
        }
        return cells;
    }
    std::int32_t Score() {
        auto* score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>();
        return score ? score->GameScore() : -1;
    }

private:
    app::Options _options;
    app::RunRecorder _recorder;
    engine::Engine _engine;
    long _frame = 0;
};

struct Placement {
    GridIndex cell{0, 0};
    std::int32_t score = 0;            // what the placement added
    size_t recordedMatches = 0;        // the placed tile's own record of its matches
    bool linksJoinLikeKinds = true;
};

// Places one tile next to the start tile, then the next one: picked on a cell
// next to the first, turned, and moved to another such cell `pickDelay`
// frames after the turning tap.
Placement PlayTwoPlacements(const fs::path& dir, const std::string& record, int pickDelay) {
    Placement result;
    ScriptedRun run(dir, record);
    for (int i = 0; i < 600 && !run.Board(); ++i) run.Run(1);
    if (!run.Board()) {
        ADD_FAILURE() << "the board never started";
        return result;
    }
    run.Run(30);
    const std::vector<GridIndex> first = run.FreeCellsAround({0, 0});
    if (first.empty()) {
        ADD_FAILURE() << "no free cell on screen next to the start tile";
        return result;
    }
    run.Tap(run.PointOf(first.front()));
    run.Run(20);
    run.PressPlace();
    run.Run(40);
    const GridIndex placed = first.front();
    EXPECT_NE(run.Board()->TileAt(placed), nullptr);

    const std::vector<GridIndex> next = run.FreeCellsAround(placed);
    if (next.size() < 2) {
        ADD_FAILURE() << "fewer than two free cells on screen next to the first tile";
        return result;
    }
    // The cell picked during the turn is one where the tile unturned (the
    // yaw a pick snaps a turning tile to) meets the first tile with a like
    // edge: the turn's end would re-key the tile under that match.
    const Tile* firstTile = run.Board()->TileAt(placed);
    const Tile* hand = run.Board()->CurrentTile();
    std::optional<GridIndex> to;
    for (const GridIndex& cell : next) {
        for (int e = 0; e < 6; ++e) {
            if (HexagonHelper::Neighbour(cell, e) != placed) continue;
            const auto* facing = firstTile->ComponentAt(HexagonHelper::OppositeElement(e));
            const auto* mine = hand->OriginalComponentList.at(static_cast<size_t>(e)).Get();
            if (facing && mine && mine->GetTileComponentType() == facing->GetTileComponentType() &&
                mine->GetTileComponentType() != game::board::TileComponentType::Empty)
                to = cell;
        }
    }
    if (!to) {
        ADD_FAILURE() << "the seed gives no cell where the second tile meets the first";
        return result;
    }
    const GridIndex from = next.front() == *to ? next.back() : next.front();
    run.Tap(run.PointOf(from));
    run.Run(20);
    const std::int32_t before = run.Score();
    // The turning tap lifts on the frame the turn starts; the pick's touch
    // goes down `pickDelay` frames after that.
    run.Tap(run.PointOf(from));
    run.Run(pickDelay - 1);
    run.Tap(run.PointOf(*to));
    run.Run(30);
    run.PressPlace();
    run.Run(40);
    result.cell = *to;
    result.score = run.Score() - before;
    const Tile* tile = run.Board()->TileAt(*to);
    if (!tile) {
        ADD_FAILURE() << "the second tile is not on the cell picked last";
        return result;
    }
    result.recordedMatches = tile->ElementIndexAndNeighbourType.size();
    for (const auto& [e, theirs] : tile->ElementIndexAndNeighbourType) {
        const auto* mine = tile->ComponentAt(e);
        if (!mine || !theirs || mine->GetTileComponentType() != theirs->GetTileComponentType())
            result.linksJoinLikeKinds = false;
    }
    return result;
}

class FastTapRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("hexvale-fast-tap-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* dir : {"fast", "slow", "replayed"}) fs::create_directories(root / dir);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(FastTapRun, APickDuringATurnScoresTheMatchesOfTheCellAndYawTheTileLandsWith) {
    const std::string record = (root / "fast.jsonl").string();
    // Ten frames after the turning tap the turn (0.2 s, twelve frames) still runs.
    const Placement fast = PlayTwoPlacements(root / "fast", record, 10);
    const Placement slow = PlayTwoPlacements(root / "slow", (root / "slow.jsonl").string(), 30);
    ScriptedRun::EndServices();

    // The replayed record leaves the board the scripted run left.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = app::App(ParseArgs({"--replay", record, "--data-dir", (root / "replayed").string()})).Run();
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0);
    const auto save = ReadSave(root / "replayed");
    ASSERT_TRUE(save);
    const Board board = BoardOf(*save);
    ASSERT_EQ(board.size(), 3u);
    ASSERT_TRUE(board.count({fast.cell.x, fast.cell.y}));

    const int matches = MatchedEdges(board, fast.cell);
    EXPECT_EQ(fast.recordedMatches, static_cast<size_t>(matches));
    EXPECT_TRUE(fast.linksJoinLikeKinds);
    EXPECT_TRUE(RoadsAndRiversRunOn(board, fast.cell));
    // Ten per matched edge and ten more, five per element the joined areas
    // hold (at least the two of each match): no match scores exactly 10.
    if (matches == 0) {
        EXPECT_EQ(fast.score, 10);
    } else {
        EXPECT_GE(fast.score, 10 * (matches + 1) + 10 * matches);
    }
    // The same moves with a pause for the turn to end score the same.
    EXPECT_EQ(fast.cell, slow.cell);
    EXPECT_EQ(fast.score, slow.score);
    EXPECT_EQ(fast.recordedMatches, slow.recordedMatches);
    EXPECT_EQ(save->score, fast.score + 10);  // the first tile, next to the empty start tile, scored 10
}

}  // namespace
