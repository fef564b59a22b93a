#pragma once
// Big boards for the benchmarks and the board maker: their save records, a
// data folder holding one, and the game scene restored from it.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/ActiveSaveData.h"
#include "board/LocalDiskSaveManager.h"
#include "board/TileManager.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "framework/Singleton.h"

namespace bench {

enum class Shape { Scattered, OneArea, AllKinds };

// A save record of `count` tiles in a square around the start tile: random
// kinds, or farm everywhere (one connected area). The queue holds `queued`
// tiles: by default ten alike; with randomQueue, random kinds without roads
// or rivers, so a bot finds a fitting cell for each.
inline game::ActiveSaveData BoardRecord(int count, Shape shape, int queued = 10, bool randomQueue = false) {
    game::ActiveSaveData data;
    data.isTutorialComplete = true;
    data.ratingPopupShown = true;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    unsigned seed = 12345;
    auto next = [&seed](int kinds) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(kinds));
    };
    game::PlacedTileData start;
    start.tileElementIndexList = {0, 1, 2, 3, 4, 5};
    start.tileElementTypeList = {0, 0, 0, 0, 0, 0};
    data.placedTileDataList.reserve(static_cast<size_t>(count));
    data.placedTileDataList.push_back(start);
    for (int i = 0; static_cast<int>(data.placedTileDataList.size()) < count && i < side * side; ++i) {
        const int x = -side / 2 + i % side, y = -side / 2 + i / side;
        if (x == 0 && y == 0) continue;
        game::PlacedTileData tile;
        tile.tileElementIndexList = {0, 1, 2, 3, 4, 5};
        // Roads and rivers left out: a scattered board the way a player's looks (areas of all sizes);
        // AllKinds has them too, for what their pieces (lines, vehicles) cost.
        const int kinds = shape == Shape::AllKinds ? 6 : 4;
        for (int e = 0; e < 6; ++e) tile.tileElementTypeList.push_back(shape == Shape::OneArea ? 1 : next(kinds));
        tile.tileXGrid = x;
        tile.tileYGrid = y;
        data.placedTileDataList.push_back(tile);
    }
    for (int i = 0; i < queued; ++i) {
        game::OrderedTileData tile{{0, 1, 2, 3, 4, 5}, {1, 1, 2, 2, 3, 3}};
        if (randomQueue)
            for (int e = 0; e < 6; ++e) tile.tileElementTypeList[static_cast<size_t>(e)] = next(4);
        data.orderedTileDataList.push_back(tile);
    }
    data.currentCount = count - 1;
    return data;
}

// A data folder holding the save of a board; the game restores it on load.
class SavedBoard {
public:
    SavedBoard(int count, Shape shape) : SavedBoard(BoardRecord(count, shape)) {}
    explicit SavedBoard(const game::ActiveSaveData& record) {
        _dir = (std::filesystem::temp_directory_path() / ("hexvale-big-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        engine::DataFolder::SetPath(_dir);
        text = game::LocalDiskSaveManager::ToFileText(record);
        std::ofstream(game::LocalDiskSaveManager::GetInGameSaveDataPath(), std::ios::binary) << text;
    }
    ~SavedBoard() { std::filesystem::remove_all(_dir); }
    const std::string& Folder() const { return _dir; }
    std::string text;

private:
    std::string _dir;
};

// The game scene restored from the save: frames run until the board has started.
struct RestoredGame {
    engine::Engine engine;
    double restoreSeconds = 0;
    game::board::TileManager* board = nullptr;

    RestoredGame() {
        brenvo_core::Singleton::RemoveAll();
        content::BoardValues().completeTutorial = true;
        engine.Random().Seed(1);
        engine.GetScreen().width = 540;
        engine.GetScreen().height = 960;
        content::RegisterScenes(engine.Scenes());
        const auto start = std::chrono::steady_clock::now();
        engine.Scenes().LoadScene(content::kGameScene);
        for (int i = 0; i < 600; ++i) {
            engine.RunFrame(1.0f / 60.0f);
            board = engine::FindObjectOfType<game::board::TileManager>();
            if (board && board->HasStarted()) break;
        }
        restoreSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ~RestoredGame() { brenvo_core::Singleton::RemoveAll(); }
};

}  // namespace bench
