// The game scene's logic, headless: one frame with 50 and with 10,000 placed
// tiles, and the fit test every free cell runs for a new tile at 10,000.
// Targets: the 10,000-tile frame at most 1.5 times the 50-tile frame, and at
// most 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

#include "board/TileManager.h"
#include "content/BoardContent.h"
#include "content/MeasureBoard.h"
#include "content/Scenes.h"
#include "board/GameManager.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "framework/Singleton.h"

namespace {

using game::board::TileComponentType;

// The game scene with `count` tiles placed in a blob around the start tile,
// the way a board grows, each with roads and rivers somewhere.
class BoardScene {
public:
    explicit BoardScene(int count) {
        _dataDir = (std::filesystem::temp_directory_path() / ("hexvale-board-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        engine::DataFolder::SetPath(_dataDir);
        brenvo_core::Singleton::RemoveAll();
        engine.Random().Seed(1);
        content::RegisterScenes(engine.Scenes());
        content::BoardValues().completeTutorial = true;  // the full board, as after the tutorial
        engine.Scenes().LoadScene(content::kGameScene);
        engine.RunFrame(kFrame);

        content::FillBoardForMeasuring(Board(), count);
        engine.RunFor(1.0f);  // settle the tweens the placements started
    }
    ~BoardScene() {
        // The board saves in the background after a move: let it land before the folder goes.
        if (auto* gm = engine::FindObjectOfType<game::GameManager>())
            if (auto* saves = gm->InGameSaveManager()) saves->WaitForBackgroundSave();
        brenvo_core::Singleton::RemoveAll();
        std::filesystem::remove_all(_dataDir);
    }

    game::board::TileManager& Board() { return *engine::FindObjectOfType<game::board::TileManager>(); }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Engine engine;

private:
    std::string _dataDir;
};

void BM_GameSceneFrame(benchmark::State& state) {
    BoardScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.engine.RunFrame(BoardScene::kFrame);
    state.counters["tiles"] = static_cast<double>(scene.Board().PlacedTileCount());
    state.counters["indicators"] = static_cast<double>(scene.Board().IndicatorCount());
    state.counters["components"] = static_cast<double>(scene.engine.ActiveScene()->ComponentCount());
}
BENCHMARK(BM_GameSceneFrame)->Arg(50)->Arg(10000)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_FitTestForANewTile(benchmark::State& state) {
    BoardScene scene(static_cast<int>(state.range(0)));
    game::board::TileManager& board = scene.Board();
    // A tile with a road and a river, so every cell works through its turns.
    game::board::Tile& tile = board.CreateTile(
        engine::Vec3(0.0f), {TileComponentType::Road, TileComponentType::Farm, TileComponentType::Water,
                             TileComponentType::Road, TileComponentType::City, TileComponentType::Forest});
    for (auto _ : state) board.OnNewTile.Raise(&board, &tile);
    state.counters["indicators"] = static_cast<double>(board.IndicatorCount());
}
BENCHMARK(BM_FitTestForANewTile)->Arg(10000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
