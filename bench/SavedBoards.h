#pragma once
// Big boards for the benchmarks: a playable save record, a data folder
// holding one, and the game scene restored from it.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "BoardRecord.h"
#include "framework/ActiveSaveData.h"
#include "board/LocalDiskSaveManager.h"
#include "board/TileManager.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "framework/Singleton.h"

namespace bench {

// A board from BoardRecord with a queue of `queued` tiles of random kinds
// (no roads or rivers, so a bot finds a fitting cell for each).
inline game::ActiveSaveData PlayableBoardRecord(int count, int queued) {
    game::ActiveSaveData data = BoardRecord(count, Shape::Scattered);
    data.orderedTileDataList.clear();
    unsigned seed = 54321;
    for (int i = 0; i < queued; ++i) {
        game::OrderedTileData tile{{0, 1, 2, 3, 4, 5}, {0, 0, 0, 0, 0, 0}};
        for (int e = 0; e < 6; ++e) {
            seed = seed * 1103515245u + 12345u;
            tile.tileElementTypeList[static_cast<size_t>(e)] = static_cast<int>((seed >> 16) % 4);
        }
        data.orderedTileDataList.push_back(tile);
    }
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
