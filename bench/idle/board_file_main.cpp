// Writes the save file of a big board into a data folder, for measuring the
// game on it in a window:  hexvale_board_file TILES DIR
// (roads and rivers included, so their cars drive).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "../BoardRecord.h"
#include "board/LocalDiskSaveManager.h"
#include "engine/FileSystem.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atoi(argv[1]) < 1) {
        std::cerr << "usage: hexvale_board_file TILES DIR\n";
        return 2;
    }
    std::filesystem::create_directories(argv[2]);
    engine::DataFolder::SetPath(argv[2]);
    const std::string path = game::LocalDiskSaveManager::GetInGameSaveDataPath();
    std::ofstream(path, std::ios::binary)
        << game::LocalDiskSaveManager::ToFileText(bench::BoardRecord(std::atoi(argv[1]), bench::Shape::AllKinds));
    std::cout << path << "\n";
    return 0;
}
