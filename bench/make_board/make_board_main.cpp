// Writes the save file of a big board into a data folder, for measuring the
// game at sizes a player reaches only after months:
//   hexvale_make_board TILES DIR [QUEUE]
// then `hexvale --data-dir DIR` restores it. The board is a square of random
// kinds around the start tile; the queue holds QUEUE tiles (default 400).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../SavedBoards.h"
#include "board/LocalDiskSaveManager.h"
#include "engine/FileSystem.h"

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: hexvale_make_board TILES DIR [QUEUE]\n");
        return 2;
    }
    const int tiles = std::atoi(argv[1]);
    const int queued = argc > 3 ? std::atoi(argv[3]) : 400;
    std::string error;
    if (!engine::DataFolder::Prepare(argv[2], &error)) {
        std::fprintf(stderr, "hexvale_make_board: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    engine::DataFolder::SetPath(argv[2]);
    game::LocalDiskSaveManager saves;
    if (!saves.Save(bench::BoardRecord(tiles, bench::Shape::Scattered, queued, true))) return 1;
    std::printf("%s: a board of %d tiles, %d in the queue\n", game::LocalDiskSaveManager::GetInGameSaveDataPath().c_str(),
                tiles, queued);
    return 0;
}
