// A phone kills apps without warning. The real program is killed mid-game,
// again and again: the save must always read, and hold every placement but
// at most the one in flight.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "board/LocalDiskSaveManager.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

// Placements the game has reported so far: one score event each.
int PlacementsLogged(const std::filesystem::path& analytics) {
    std::ifstream in(analytics);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.find("\"score_spawned_transaction\"") != std::string::npos;
    return count;
}

TEST(KillDuringPlay, EveryKillKeepsAllButTheMoveInFlight) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hexvale-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "remote_config.json") << R"({"v0_standard_start_tile_count": 400})";

    int previouslyPlaced = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(dir / "analytics.jsonl");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::freopen("/dev/null", "w", stdout);
            ::freopen("/dev/null", "w", stderr);
            const std::string seed = std::to_string(11 + round);
            // In a window (offscreen here), so frames come at a player's pace:
            // headless frames run far faster than any disk can take saves.
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execl(HEXVALE_BINARY, HEXVALE_BINARY, "--skip-tutorial", "--bot", "300", "--bot-pace", "fast",
                    "--seed", seed.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Kill at a different depth into the game each round.
        const int killAfter = 1 + round;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (PlacementsLogged(dir / "analytics.jsonl") < killAfter && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int placed = PlacementsLogged(dir / "analytics.jsonl");
        ASSERT_GE(placed, killAfter) << "the game did not get far enough before the time limit";

        // The save file and the journal of moves after it, as the next start reads them.
        ASSERT_TRUE(game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo")))
            << "the save file does not read after a kill";
        engine::DataFolder::SetPath(dir.string());
        engine::LogCapture log;
        const auto save = game::LocalDiskSaveManager().Load();
        ASSERT_TRUE(save) << "the save does not read after a kill";
        EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
        // Less the start tile; a save from before the first move holds no tiles at all.
        const int onBoard = std::max(0, static_cast<int>(save->placedTileDataList.size()) - 1);
        EXPECT_GE(onBoard, previouslyPlaced + placed - 1);
        EXPECT_LE(onBoard, previouslyPlaced + placed);
        previouslyPlaced = onBoard;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
