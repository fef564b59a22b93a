// What a placement costs as the board grows, and the game at 100,000 tiles:
//  - the frame that handles a place press (main-thread CPU), 100 against
//    10,000 tiles, the bot pressing as a player would;
//  - bot placements a second (--bot-pace fast, headless), 100 against 5,000;
//  - peak resident memory a placed tile, 10,000 and 100,000 tiles, each in a
//    program of its own (the real game, against an empty board's);
//  - 100,000 tiles: restore to the first interactive frame, one placement,
//    focus loss and quit; a save against a raw write with fsync.
// Each prints its target beside the figure.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>

#include "SavedBoards.h"
#include "app/Bot.h"
#include "board/LocalDiskSaveManager.h"
#include "board/TileManager.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kQueue = 400;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

game::ActiveSaveData PlayableBoard(int tiles) {
    return bench::PlayableBoardRecord(tiles, kQueue);
}

// Plays `placements` with the bot at the fast pace; the CPU of each frame in
// which a tile was placed goes to pressFrames.
struct BotPlay {
    int placed = 0;
    double seconds = 0;
    std::vector<double> pressFrames;
};

BotPlay PlayBot(bench::RestoredGame& game, int placements) {
    BotPlay play;
    app::Bot bot(placements, 7, app::BotPace::Fast);
    const auto start = Clock::now();
    size_t before = game.board ? game.board->PlacedTileCount() : 0;
    for (int frame = 0; frame < 200000 && !bot.Finished(); ++frame) {
        bot.BeforeFrame(game.engine);  // the player's part: outside the frame's figure
        const double t0 = ThreadCpuSeconds();
        game.engine.RunFrame(kFrame);
        const double t1 = ThreadCpuSeconds();
        auto* board = engine::FindObjectOfType<game::board::TileManager>();
        const size_t now = board ? board->PlacedTileCount() : before;
        if (now > before) play.pressFrames.push_back(t1 - t0);
        before = now;
    }
    play.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    play.placed = bot.Placed();
    return play;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::map<int, double> g_pressMs;

void BM_PlacePressFrame(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    bench::SavedBoard saved(PlayableBoard(tiles));
    BotPlay play;
    for (auto _ : state) {
        bench::RestoredGame game;
        play = PlayBot(game, 40);
    }
    const double ms = 1000 * Median(play.pressFrames);
    g_pressMs[tiles] = ms;
    state.counters["press_frame_ms"] = ms;
    state.counters["press_frame_max_ms"] =
        play.pressFrames.empty() ? 0 : 1000 * *std::max_element(play.pressFrames.begin(), play.pressFrames.end());
    state.counters["placed"] = play.placed;
    if (tiles >= 10000 && g_pressMs.count(100)) {
        state.counters["ratio_to_100"] = ms / g_pressMs[100];
        state.SetLabel("target: ratio_to_100 <= 1.5 (median press frame)");
    }
}
BENCHMARK(BM_PlacePressFrame)->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

std::map<int, double> g_botRate;

// The fastest of a few games, each from the same save: a game takes a tenth
// of a second, and a busy machine only ever adds time to one.
constexpr int kBotGames = 3;

void BM_BotPlacementsPerSecond(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    const game::ActiveSaveData record = PlayableBoard(tiles);
    double rate = 0;
    int placed = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBotGames; ++i) {
            bench::SavedBoard saved(record);  // the last game's moves are not kept
            bench::RestoredGame game;
            const BotPlay play = PlayBot(game, 150);
            if (play.seconds > 0 && play.placed / play.seconds > rate) rate = play.placed / play.seconds;
            placed = play.placed;
        }
    }
    g_botRate[tiles] = rate;
    state.counters["placements_per_s"] = rate;
    state.counters["placed"] = placed;
    if (tiles >= 5000 && g_botRate.count(100)) {
        state.counters["ratio_to_100"] = rate / g_botRate[100];
        state.SetLabel("target: ratio_to_100 >= 0.5 (fastest of 3 games each)");
    }
}
BENCHMARK(BM_BotPlacementsPerSecond)->Arg(100)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The real program in a process of its own on a board of `tiles` (0: a new
// game), a few frames: its peak resident memory in KiB, or -1. It is started
// through hexvale_peak_rss, so the figure is the game's own and not the size
// this benchmark had grown to when it forked (ru_maxrss counts that copy).
long PeakRssOfGame(int tiles) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("hexvale-rss-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    if (tiles > 0) {
        engine::DataFolder::SetPath(dir);
        game::LocalDiskSaveManager().Save(PlayableBoard(tiles));
    }
    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string measure = (bin / "hexvale_peak_rss").string(), program = (bin / "hexvale").string();
    int out[2];
    if (::pipe(out) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(measure.c_str(), measure.c_str(), program.c_str(), "--headless", "--skip-tutorial", "--frames", "120",
                "--seed", "1", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::filesystem::remove_all(dir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return -1;
    return std::stol(text);
}

// A few runs of the same board: their median, lowest and highest (a run's
// figure moves by a few hundred KiB with when the worker thread and the frames
// fall, more on a busy machine).
struct PeakRssRuns {
    long median = -1, low = -1, high = -1;
};

PeakRssRuns PeakRssOfRuns(int tiles, int runs) {
    std::vector<long> peaks;
    for (int i = 0; i < runs; ++i) peaks.push_back(PeakRssOfGame(tiles));
    std::sort(peaks.begin(), peaks.end());
    if (peaks.front() < 0) return {};
    return {peaks[peaks.size() / 2], peaks.front(), peaks.back()};
}

void BM_PeakRssPerTile(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    constexpr int kRuns = 3;
    PeakRssRuns empty, full;
    for (auto _ : state) {
        empty = PeakRssOfRuns(0, kRuns);
        full = PeakRssOfRuns(tiles, kRuns);
    }
    if (empty.median < 0 || full.median < 0) return state.SkipWithError("the game did not run to its end");
    const auto mib = [](long kib) { return static_cast<double>(kib) / 1024.0; };
    state.counters["peak_rss_mib"] = mib(full.median);
    state.counters["peak_rss_low_mib"] = mib(full.low);
    state.counters["peak_rss_high_mib"] = mib(full.high);
    state.counters["empty_game_mib"] = mib(empty.median);
    state.counters["empty_game_spread_mib"] = mib(empty.high - empty.low);
    state.counters["kib_per_tile"] = static_cast<double>(full.median - empty.median) / tiles;
    state.SetLabel("target: kib_per_tile <= 3 (medians of 3 runs each)");
}
BENCHMARK(BM_PeakRssPerTile)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100,000 tiles from their save: restore, one placement by the bot, then
// focus loss and quit as the phone sends them.
void BM_HundredThousandTiles(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    bench::SavedBoard saved(PlayableBoard(tiles));
    double restore = 0, quit = 0;
    size_t restored = 0;
    int placed = 0;
    for (auto _ : state) {
        auto game = std::make_unique<bench::RestoredGame>();
        restore = game->restoreSeconds;
        restored = game->board ? game->board->PlacedTileCount() : 0;
        placed = PlayBot(*game, 1).placed;
        const auto t0 = Clock::now();
        game->engine.SetFocus(false);
        game->engine.Quit();
        game.reset();
        quit = std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["tiles_restored"] = static_cast<double>(restored);
    state.counters["placed"] = placed;
    state.counters["restore_s"] = restore;
    state.counters["quit_s"] = quit;
    state.SetLabel("targets: restore_s < 1.5, quit_s < 0.5, tiles_restored = tiles, placed = 1");
}
BENCHMARK(BM_HundredThousandTiles)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each round writes the save, then the same bytes raw, side by side; on a
// shared disk one round's flush can wait on others' writes, so the figure is
// the median round's ratio (the ratio of the sums is shown beside it).
void BM_SaveAgainstRawWriteAt100k(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    bench::SavedBoard saved(PlayableBoard(tiles));
    const game::ActiveSaveData record = PlayableBoard(tiles);
    game::LocalDiskSaveManager manager;
    const std::string raw = engine::DataFolder::File("raw.bin");
    std::vector<double> saveSeconds, rawSeconds, ratios;
    // The first whole save makes the board's text; the saves after find it kept, as the game's do.
    manager.Save(record);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        manager.Save(record);
        const auto t1 = Clock::now();
        const int fd = ::open(raw.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const ssize_t written = ::write(fd, saved.text.data(), saved.text.size());
        (void)written;
        ::fsync(fd);
        ::close(fd);
        const auto t2 = Clock::now();
        saveSeconds.push_back(std::chrono::duration<double>(t1 - t0).count());
        rawSeconds.push_back(std::chrono::duration<double>(t2 - t1).count());
        ratios.push_back(saveSeconds.back() / rawSeconds.back());
    }
    double saveSum = 0, rawSum = 0;
    for (size_t i = 0; i < saveSeconds.size(); ++i) {
        saveSum += saveSeconds[i];
        rawSum += rawSeconds[i];
    }
    state.counters["save_ms"] = 1000 * Median(saveSeconds);
    state.counters["raw_write_ms"] = 1000 * Median(rawSeconds);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_of_sums"] = saveSum / rawSum;
    state.SetLabel("target: ratio <= 1.5 (median round)");
}
BENCHMARK(BM_SaveAgainstRawWriteAt100k)->Arg(100000)->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
