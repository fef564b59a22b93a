// Scoring: one placement's scoring on a small and on a large board, with the
// joined area the same size on both; and a score wave over areas of 1,000
// and 100,000 linked elements (time per element should not grow).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/HexagonHelper.h"
#include "board/ScoreCalculator.h"
#include "board/TileManager.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "board/GameManager.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/Singleton.h"
#include "monetization/JsonlAnalytics.h"
#include "monetization/PublisherEvents.h"

namespace {

using game::board::GridIndex;
using game::board::HexagonHelper;
using game::board::Tile;
using game::board::TileComponent;
using game::board::TileComponentType;
using game::board::TileComponentTypes;

TileComponentTypes KindOn(TileComponentType kind, const std::vector<int>& edges) {
    TileComponentTypes types{};
    for (int e : edges) types[static_cast<size_t>(e)] = kind;
    return types;
}

// The game scene with `placedTiles` restored tiles of random kinds in a
// compact patch round the start tile, and the analytics file being written.
class GameBoard {
public:
    explicit GameBoard(int placedTiles) {
        _dataDir = (std::filesystem::temp_directory_path() / ("hexvale-scoring-bench-" + std::to_string(::getpid()) + "-" + std::to_string(placedTiles)))
                       .string();
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        engine::DataFolder::SetPath(_dataDir);
        brenvo_core::Singleton::RemoveAll();
        engine.Random().Seed(3);
        brenvo_core::PublisherEvents::UseBackend(
            std::make_shared<sdk::JsonlAnalytics>(_dataDir + "/" + sdk::JsonlAnalytics::kDataFileName));
        content::RegisterScenes(engine.Scenes());
        content::BoardValues().completeTutorial = true;  // the full board, as after the tutorial
        engine.Scenes().LoadScene(content::kGameScene);
        engine.RunFrame(1.0f / 60.0f);

        std::mt19937 random(11);
        std::vector<GridIndex> frontier{{0, 0}};
        std::unordered_set<GridIndex> taken{{0, 0}};
        for (size_t next = 0; static_cast<int>(taken.size()) <= placedTiles; ++next) {
            for (int e = 0; e < 6 && static_cast<int>(taken.size()) <= placedTiles; ++e) {
                const GridIndex cell = HexagonHelper::Neighbour(frontier[next], e);
                if (!taken.insert(cell).second) continue;
                frontier.push_back(cell);
                TileComponentTypes kinds{};
                for (auto& k : kinds) k = static_cast<TileComponentType>(random() % 4);  // no road or river to fit
                Board().PlaceLoadedTile(Board().CreateTile(game::board::GetWorldPositionByGridIndex(cell), kinds));
            }
        }
        engine.RunFrame(1.0f / 3.0f);  // restored guards expire
    }
    ~GameBoard() {
        brenvo_core::PublisherEvents::UseBackend(nullptr);
        // The board saves in the background after a move: let it land before the folder goes.
        if (auto* gm = engine::FindObjectOfType<game::GameManager>())
            if (auto* saves = gm->InGameSaveManager()) saves->WaitForBackgroundSave();
        brenvo_core::Singleton::RemoveAll();
        std::filesystem::remove_all(_dataDir);
    }

    game::board::TileManager& Board() { return *engine::FindObjectOfType<game::board::TileManager>(); }

    engine::LogCapture log;
    engine::Engine engine;

private:
    std::string _dataDir;
};

// A tile landing off the patch next to a tile with three forest edges in a
// run: one match into an area of four elements, whatever the board's size.
void BM_PlacementScoring(benchmark::State& state) {
    GameBoard game(static_cast<int>(state.range(0)));
    const GridIndex cell{4000, 4000};
    const GridIndex neighbourCell = HexagonHelper::Neighbour(cell, 0);
    const int facing = HexagonHelper::ElementFacing(neighbourCell, cell);
    long placements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tile& neighbour = game.Board().CreateTile(
            game::board::GetWorldPositionByGridIndex(neighbourCell),
            KindOn(TileComponentType::Forest, {facing, (facing + 1) % 6, (facing + 2) % 6}));
        Tile& placed =
            game.Board().CreateTile(game::board::GetWorldPositionByGridIndex(cell), KindOn(TileComponentType::Forest, {0}));
        placed.ElementIndexAndNeighbourType[0] = neighbour.ComponentAt(facing);
        state.ResumeTiming();

        placed.SetTilePlaceValues(cell.x, cell.y, true);

        state.PauseTiming();
        engine::Destroy(neighbour.gameObject());
        engine::Destroy(placed.gameObject());
        if (++placements % 250 == 0) game.engine.RunFrame(1.0f / 3.0f);  // labels, guards and the destroyed tiles go
        state.ResumeTiming();
    }
    state.counters["placed_tiles"] = static_cast<double>(game.Board().PlacedTileCount());
}
BENCHMARK(BM_PlacementScoring)->Arg(50)->Arg(10000)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Elements in one chain, linked both ways on all three signals.
class LinkedArea {
public:
    explicit LinkedArea(int count) {
        engine.Scenes().Register("Area", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Area");
        for (int i = 0; i < count; ++i)
            elements.push_back(&engine.ActiveScene()->CreateObject("element").AddComponent<TileComponent>());
        for (size_t i = 1; i < elements.size(); ++i) {
            TileComponent::Link(*elements[i - 1], *elements[i], true);
            TileComponent::Link(*elements[i], *elements[i - 1], true);
        }
    }

    engine::LogCapture log;
    engine::Engine engine;
    std::vector<TileComponent*> elements;
};

void BM_ScoreWave(benchmark::State& state) {
    LinkedArea area(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        game::board::ScoreCalculator calculator;
        area.elements[0]->GiveScore(calculator, nullptr, {});
        benchmark::DoNotOptimize(calculator.GetScore());
        state.PauseTiming();
        area.engine.RunFrame(1.0f / 3.0f);  // the guards' delayed calls run
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScoreWave)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Lighting an area up and down again, as hovering and placing do.
void BM_LightWaves(benchmark::State& state) {
    LinkedArea area(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        area.elements[0]->EnableHighlightComponent(nullptr, {});
        area.elements[0]->DisableHighlightComponent(nullptr, {});
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_LightWaves)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
