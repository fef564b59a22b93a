// Save stalls: a headless bot game started the way the app starts one, each
// frame timed on the wall clock. Run under scripts/measure-saves, which
// preloads a shim that makes every fsync sleep: the longest frame then shows
// whether any write still waits for the disk on the frame's thread.
// Usage: hexvale_save_stall [placements] (default 60).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/GameStart.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "monetization/MediationSdk.h"

int main(int argc, char** argv) {
    const std::string placements = argc > 1 ? argv[1] : "60";
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("hexvale-save-stall-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::string error;
    if (!engine::DataFolder::Prepare(dir, &error)) {
        std::fprintf(stderr, "save stall: %s\n", error.c_str());
        return 1;
    }
    engine::DataFolder::SetPath(dir);
    const char* args[] = {"hexvale", "--headless", "--skip-tutorial", "--bot", placements.c_str(), "--bot-pace", "fast",
                          "--seed", "3", "--data-dir", dir.c_str()};
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(std::size(args)), args);
    if (!parsed.options) {
        std::fprintf(stderr, "save stall: %s\n", parsed.error.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::vector<double> frames;
    double quitMs = 0;
    int placed = 0;
    {
        engine::Engine engine;
        if (!app::StartGame(engine, *parsed.options, 3, &error)) {
            std::fprintf(stderr, "save stall: %s\n", error.c_str());
            return 1;
        }
        app::Bot bot(std::atoi(placements.c_str()), 3, parsed.options->botPace);
        while (!bot.Finished() && !engine.QuitRequested()) {
            const auto start = Clock::now();
            bot.BeforeFrame(engine);
            engine.RunFrame(1.0f / 60.0f);
            frames.push_back(ms(Clock::now() - start));
        }
        placed = bot.Placed();
        const auto quit = Clock::now();
        engine.SetFocus(false);
        engine.Quit();
        engine.Preferences().Flush();
        if (engine::BackgroundFileWriter* writer = engine.FileWriter()) writer->WaitUntilIdle();
        quitMs = ms(Clock::now() - quit);
        app::EndGameServices();
    }
    sdk::Mediation::Use(nullptr);
    std::filesystem::remove_all(dir);

    // The first two seconds hold the loading screen, the game scene's start
    // and its first save; the rest is play with a save after every move.
    const std::size_t startUp = std::min<std::size_t>(frames.size(), 120);
    auto longest = [&](std::size_t from, std::size_t to) {
        return from < to ? *std::max_element(frames.begin() + from, frames.begin() + to) : 0.0;
    };
    const long over = std::count_if(frames.begin(), frames.end(), [](double f) { return f > 50.0; });
    std::printf("save stall: %d placements in %zu frames\n", placed, frames.size());
    std::printf("  longest frame of the start-up      %8.1f ms   target: at most 50 ms\n", longest(0, startUp));
    std::printf("  longest frame in play              %8.1f ms   target: at most 50 ms\n",
                longest(startUp, frames.size()));
    std::printf("  frames over 50 ms                  %8ld\n", over);
    std::printf("  quit until the last write landed   %8.1f ms\n", quitMs);
    return 0;
}
