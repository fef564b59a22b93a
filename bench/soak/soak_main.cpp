// Soak run: the bot plays a long headless game through the touch input, its
// start queue taken from a remote-config file, and at 1,000, 5,000, 10,000
// and 20,000 placements the run prints heap in use, peak resident memory and
// the time a placement took over the last stretch (wall clock, all frames).
// Usage: hexvale_soak [placements] (default 20000).
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../ProcessMemory.h"
#include "app/Bot.h"
#include "board/TileManager.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "framework/Singleton.h"
#include "monetization/AndroidReviewer.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/LocalStoreReview.h"
#include "monetization/PublisherExtension.h"

namespace {

using bench::PeakRssKb;

// Both memory columns are in MiB: 1,572,864 bytes in use print as 1.5.
double HeapMiB() { return static_cast<double>(bench::HeapBytes()) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    // Text that does not begin with a number reads as 0 through atoi, and the value goes both into
    // the remote config and to the bot.
    const int placements = argc > 1 ? std::atoi(argv[1]) : 20000;
    // The process id in the name keeps two soak runs at once apart; what an earlier process with
    // the same id left behind is cleared before use.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("hexvale-soak-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string remote = dir + "/remote_config.json";
    // The unnamed stream closes at the end of this statement, so the file is written out before
    // Load reads it below.
    std::ofstream(remote) << "{\"v0_standard_start_tile_count\": " << placements << "}";
    engine::DataFolder::SetPath(dir);
    engine::Log::OpenFile(engine::DataFolder::File("hexvale.log"));

    std::printf("soak: a bot game of %d placements, start queue from %s\n", placements, remote.c_str());
    std::printf("%10s %10s %12s %12s %14s %14s\n", "placed", "frames", "heap MiB", "peak RSS MiB", "ms/placement",
                "us/frame");
    {
        engine::Engine engine;
        engine.Random().Seed(1);
        game::AndroidReviewer::UseClientFactory([] { return std::make_unique<sdk::LocalStoreReviewClient>(); });
        brenvo_core::PublisherExtension::UseRemoteConfig(sdk::JsonRemoteConfig::Load(remote, engine.Web()));
        content::BoardValues().completeTutorial = true;
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kLoadingScene);
        engine.GetScreen().width = 540;
        engine.GetScreen().height = 960;

        app::Bot bot(placements, 1);
        const int marks[] = {1000, 5000, 10000, 20000};
        // Index of the next mark to report. It only moves forward, so a mark prints once, and a
        // run that ends at 3,000 placements prints the row for 1,000 and no other.
        size_t next = 0;
        long frames = 0, lastFrames = 0;
        int lastPlaced = 0;
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        while (!bot.Finished() && !engine.QuitRequested()) {
            bot.BeforeFrame(engine);
            engine.RunFrame(1.0f / 60.0f);
            ++frames;
            if (next < std::size(marks) && bot.Placed() >= marks[next]) {
                const auto now = Clock::now();
                // Time since the last row, not since the start. Going from 1,000 to 5,000
                // placements in 8,000 ms over 40,000 frames prints 2.000 ms per placement and
                // 200.0 us per frame.
                const double ms = std::chrono::duration<double, std::milli>(now - last).count();
                std::printf("%10d %10ld %12.1f %12.1f %14.3f %14.1f\n", bot.Placed(), frames, HeapMiB(),
                            static_cast<double>(PeakRssKb()) / 1024.0, ms / (bot.Placed() - lastPlaced),
                            1000.0 * ms / static_cast<double>(frames - lastFrames));
                // A piped stdout is buffered, so without the flush a run that dies later could
                // lose the rows it had reached.
                std::fflush(stdout);
                // The new stretch starts at the moment taken before the row was printed, so the
                // memory readings and the print count towards the next one.
                last = now;
                lastPlaced = bot.Placed();
                lastFrames = frames;
                ++next;
            }
        }
        std::printf("soak: %d placements in %ld frames\n", bot.Placed(), frames);
        const auto quit = Clock::now();
        engine.SetFocus(false);
        engine.Quit();
        std::printf("soak: focus loss and quit %.3f s\n",
                    std::chrono::duration<double>(Clock::now() - quit).count());
        // The factory, the review manager and the singletons are static state that would outlive
        // the engine, so they are let go while it still exists.
        game::AndroidReviewer::UseClientFactory(nullptr);
        game::AndroidReviewer::_reviewManager.reset();
        brenvo_core::Singleton::RemoveAll();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
