#include "app/App.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/Bot.h"
#include "app/GameStart.h"
#include "app/RunRecording.h"
#include "app/ScoreLabels.h"
#include "board/GameManager.h"
#include "board/LocalDiskSaveManager.h"
#include "board/TileManager.h"
#include "content/Managers.h"
#include "content/MeasureBoard.h"
#include "content/PlayTimeReport.h"
#include "content/RunSummary.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Guid.h"
#include "engine/Log.h"
#include "monetization/ComManager.h"
#include "monetization/JsonRemoteConfig.h"
#include "monetization/MediationSdk.h"
#include "monetization/JsonlAnalytics.h"
#include "platform/CurlWebBackend.h"
#include "platform/GameWindow.h"
#include "platform/SdlMixerAudioBackend.h"
#include "platform/SdlRumbleBackend.h"
#include "platform/SimulatedMediation.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stopSignal = 0;
// The frame loop sees the flag and quits as usual: the last save lands and
// the game ends. Should the process be held up anywhere (a disk that does not
// answer), the alarm ends it anyway; a second signal ends it at once. Saves
// are atomic, so neither can leave a torn file.
constexpr unsigned kStopGraceSeconds = 3;
void OnStopSignal(int signal) {
    if (g_stopSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_stopSignal = 1;
    ::alarm(kStopGraceSeconds);
}
// How long the play-time report may hold up an exit asked for by a signal.
constexpr float kReportWaitAfterSignal = 0.5f;

// HEXVALE_LOG_LEVEL=debug|info|warning|error: what reaches the log file (info by default).
engine::LogLevel FileLogLevel() {
    const char* value = std::getenv("HEXVALE_LOG_LEVEL");
    const std::string level = value ? value : "";
    if (level == "debug") return engine::LogLevel::Debug;
    if (level == "warning") return engine::LogLevel::Warning;
    if (level == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

constexpr float kFrameSeconds = 1.0f / 60.0f;
// After the bot's last move the game runs a second more, so the last
// placement's animations, labels and panels have played out when the run ends.
constexpr int kSettleFrames = 60;

// Tells the log when the window falls still and how the first touch after
// that was answered: the frames drawn while still, and the time from the
// touch waking the loop to the first new picture on screen.
class IdleLog {
public:
    using Clock = std::chrono::steady_clock;
    void Frame(const engine::Ambient& ambient, bool drew, Clock::time_point frameStart) {
        using Pace = engine::Ambient::Pace;
        const Pace pace = ambient.CurrentPace();
        if (pace == Pace::Still && _pace != Pace::Still) {
            engine::Log::Info("idle: still after " + std::to_string(static_cast<int>(ambient.QuietSeconds())) +
                              " s without a touch");
            _drawnWhileStill = 0;
        } else if (pace == Pace::Still) {
            _drawnWhileStill += drew ? 1 : 0;
        } else if (_pace == Pace::Still) {
            _woken = frameStart;
            _framesSinceWake = 0;
        }
        if (_woken && pace != Pace::Still) {
            ++_framesSinceWake;
            if (drew) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - *_woken).count();
                engine::Log::Info("idle: a touch after " + std::to_string(_drawnWhileStill) +
                                  " frames drawn while still; the first new picture on screen " +
                                  std::to_string(ms) + " ms after it, in frame " + std::to_string(_framesSinceWake) +
                                  " of the touch");
                _woken.reset();
            }
        }
        _pace = pace;
    }

private:
    engine::Ambient::Pace _pace = engine::Ambient::Pace::Full;
    long _drawnWhileStill = 0;
    std::optional<Clock::time_point> _woken;
    int _framesSinceWake = 0;
};

// The window's frame interval and a frame's own time (the game's frame, the
// drawing and the swap), from some seconds after the board was filled on, so
// the placements' tweens are over: what the page's benchmark compares with.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr long kSettleFrames = 180;
    void Filled(long frame) { _from = frame + kSettleFrames; }
    void Frame(long frame, Clock::time_point start, Clock::time_point end) {
        if (frame >= _from) {
            if (_counted > 0) _interval += end - _lastEnd;
            _own += end - start;
            ++_counted;
        }
        _lastEnd = end;
    }
    void Log() const {
        if (_counted < 2) return;
        using Ms = std::chrono::duration<double, std::milli>;
        engine::Log::Info("window: frame interval " + std::to_string(Ms(_interval).count() / (_counted - 1)) +
                          " ms, a frame's own time " + std::to_string(Ms(_own).count() / _counted) +
                          " ms (game frame, drawing and swap), over " + std::to_string(_counted) + " frames");
    }

private:
    long _from = kSettleFrames;
    long _counted = 0;
    Clock::duration _interval{}, _own{};
    Clock::time_point _lastEnd;
};

}  // namespace

bool App::DisplayAvailable() const {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The offscreen driver draws without a display server, so it counts as a display even with
    // both variables unset.
    if (driver && std::string(driver) == "offscreen") return true;
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::string App::Summary(long frames) const { return "frames=" + std::to_string(frames); }

// Both values are cleared first, so each early return leaves the reports off whatever was set
// before. The address is written only at the end, after it and the key have been checked.
void App::ConfigurePlayTimeReport() const {
    content::PlayTimeReportValues& report = content::ReportValues();
    report.serverUrl.clear();
    report.authorizationKey.clear();
    if (_options.reportUrl.empty()) return;  // reports are off; nothing to say
    std::string why;
    if (!ComManager::IsServerUrl(_options.reportUrl, &why)) {
        engine::Log::Warning("--report-url ignored: " + why + "; no play-time reports are sent");
        return;
    }
    std::string key;
    // A named file settles the matter: if it cannot be read, the environment's key is not tried in
    // its place.
    if (!_options.reportKeyFile.empty()) {
        const auto text = engine::FileSystem::ReadAllText(_options.reportKeyFile);
        if (!text) {
            engine::Log::Warning("--report-key-file: cannot read " + _options.reportKeyFile +
                                 "; no play-time reports are sent");
            return;
        }
        key = *text;
    } else if (const char* env = std::getenv("HEXVALE_REPORT_KEY")) {
        key = env;
    }
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' ')) key.pop_back();
    // Trailing line ends and spaces are gone by now, so a key file holding "abc" and a newline
    // passes, while a line break between "ab" and "cd" is refused.
    for (const char c : key)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) {
            // It would end the header early; the key itself is never shown.
            engine::Log::Warning("the report key holds control characters; no play-time reports are sent");
            return;
        }
    if (key.empty()) engine::Log::Warning("no report key (HEXVALE_REPORT_KEY or --report-key-file); reports go without one");
    report.serverUrl = _options.reportUrl;
    report.authorizationKey = key;
}

RunHeader App::RecordHeader(std::uint64_t seed) const {
    RunHeader header;
    header.seed = seed;
    if (_options.headless) header.fixedStep = kFrameSeconds;
    // What a replay must not repeat: where files go, the bot (its touches are
    // recorded), the frame limit (the record ends where the run did).
    const std::vector<std::string> dropWithValue{"--record", "--replay", "--data-dir", "--bot", "--bot-pace", "--frames",
                                                 "--screenshot", "--remote-config", "--seed"};
    for (size_t i = 0; i < _options.args.size(); ++i) {
        if (std::find(dropWithValue.begin(), dropWithValue.end(), _options.args[i]) != dropWithValue.end()) {
            ++i;
            continue;
        }
        header.args.push_back(_options.args[i]);
    }
    for (const char* name : kRecordedDataFiles)
        if (auto bytes = engine::FileSystem::ReadAllText(engine::DataFolder::File(name))) header.files[name] = *bytes;
    header.installationId = engine::Guid::NewText();
    // Remote values from a file named on the command line travel with the record;
    // from a server they are fetched again.
    if (!_options.remoteConfig.empty()) {
        if (sdk::JsonRemoteConfig::IsUrl(_options.remoteConfig)) {
            header.args.push_back("--remote-config");
            header.args.push_back(_options.remoteConfig);
        } else if (auto bytes = engine::FileSystem::ReadAllText(_options.remoteConfig)) {
            header.files["remote_config.json"] = *bytes;
        }
    }
    return header;
}

int App::Replay() {
    std::string error;
    const std::optional<RunReplay> replay = RunReplay::Load(_options.replay, &error);
    if (!replay) {
        std::cerr << "hexvale: --replay: " << error << "\n";
        return 1;
    }
    std::vector<const char*> argv{"hexvale"};
    for (const std::string& arg : replay->Header().args) argv.push_back(arg.c_str());
    ParseResult parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    // A record whose own options ask for a replay or a recording is refused, so a replay cannot
    // start another or write over a record.
    if (!parsed.options || !parsed.options->replay.empty() || !parsed.options->record.empty()) {
        std::cerr << "hexvale: --replay: the record's options do not read: " << parsed.error << "\n";
        return 1;
    }
    Options options = *parsed.options;
    // These override what the record asked for. Minus one means no bot, since its touches are
    // already in the record; the frame count ends the loop where the run ended; seedGiven makes
    // Play use the recorded seed instead of the clock.
    options.headless = true;
    options.botPlacements = -1;
    options.frames = replay->Frames();
    options.seed = replay->Header().seed;
    options.seedGiven = true;
    options.screenshot = _options.screenshot;
    // Never left empty, because Play would then fall back to the default data folder, and the
    // removals below would have no folder of their own to work in.
    options.dataDir = _options.dataDir.empty()
                          ? (std::filesystem::temp_directory_path() / ("hexvale-replay-" + std::to_string(::getpid()))).string()
                          : _options.dataDir;
    if (!engine::DataFolder::Prepare(options.dataDir, &error)) {
        std::cerr << "hexvale: " << error << "\n";
        return 1;
    }
    // The folder starts as the recorded run's did.
    for (const char* name : kRecordedDataFiles) std::filesystem::remove(std::filesystem::path(options.dataDir) / name);
    std::filesystem::remove(std::filesystem::path(options.dataDir) / sdk::JsonlAnalytics::kDataFileName);
    for (const auto& file : replay->Header().files) {
        const std::string& name = file.first;
        const std::string& bytes = file.second;
        if (std::find_if(std::begin(kRecordedDataFiles), std::end(kRecordedDataFiles),
                         [&name](const char* known) { return name == known; }) == std::end(kRecordedDataFiles))
            continue;  // only the files a run starts from, never a path of the record's choosing
        if (!engine::FileSystem::WriteAllTextAtomic((std::filesystem::path(options.dataDir) / name).string(), bytes,
                                                    &error)) {
            std::cerr << "hexvale: --replay: " << error << "\n";
            return 1;
        }
    }
    std::cerr << "hexvale: replaying " << _options.replay << " into " << options.dataDir << "\n";
    // Play borrows the record through this pointer; the local optional keeps it alive until the
    // call returns.
    return App(options).Play(&*replay);
}

int App::Run() {
    if (!_options.replay.empty()) return Replay();
    return Play(nullptr);
}

int App::Play(const RunReplay* replay) {
    if (!_options.headless && !DisplayAvailable()) {
        std::cerr << "hexvale: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "run `hexvale --headless` to play without a window\n";
        return 1;
    }

    g_stopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    const std::string dataDir = _options.dataDir.empty() ? engine::DataFolder::DefaultPath() : _options.dataDir;
    std::string error;
    if (!engine::DataFolder::Prepare(dataDir, &error)) {
        std::cerr << "hexvale: " << error << "\n";
        return 1;
    }
    engine::DataFolder::SetPath(dataDir);
    engine::Log::SetFileLevel(FileLogLevel());
    if (!engine::DataFolder::Writable()) {
        engine::Log::Warning(error + "; playing without saving");
    } else if (std::string why; !engine::Log::OpenFile(engine::DataFolder::File("hexvale.log"), &why)) {
        engine::Log::Warning("no log file " + engine::DataFolder::File("hexvale.log") + ": " + why);
    }

    long frames = 0;
    std::string summary;
    const auto seed = _options.seedGiven
                          ? _options.seed
                          : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    RunRecorder recorder;
    std::shared_ptr<const game::LocalDiskSaveManager::WriteResult> saveResult;
    // The id a recorded or replayed run takes when its preferences hold none:
    // made once, at the recording, instead of anew by every run.
    std::string installationId;
    if (replay) installationId = replay->Header().installationId;
    if (!_options.record.empty()) {
        const RunHeader header = RecordHeader(seed);
        if (!recorder.Open(_options.record, header, &error)) {
            std::cerr << "hexvale: --record: " << error << "\n";
            return 1;
        }
        installationId = header.installationId;
    }
    {
        engine::Engine engine;
        const float pixelsPerUnit = engine::Canvas::ScaleFactorFor(_options.width, _options.height);
        if (!_options.record.empty())
            engine.Input().onSubmit = [&](const engine::TouchRecord& r) { recorder.Touch(frames, r, pixelsPerUnit); };
        engine.Web().SetBackend(std::make_shared<platform::CurlWebBackend>());
        // Without a sound device the game plays on, silent.
        std::shared_ptr<platform::SdlMixerAudioBackend> sound = platform::SdlMixerAudioBackend::Open(&error);
        if (sound) {
            engine.Audio().SetBackend(sound);
            engine::Log::Info("sound through the " + sound->DriverName() + " audio driver");
        } else {
            engine::Log::Warning(error + "; the game runs silent");
        }
        engine.Haptics().SetBackend(platform::SdlRumbleBackend::Open());
        ConfigurePlayTimeReport();
        if (!StartGame(engine, _options, seed, &error)) {
            std::cerr << "hexvale: " << error << " (see --help)\n";
            return 2;
        }
        if (!installationId.empty() && !engine::Guid::IsText(engine.Preferences().GetString(ComManager::InstallationIdKey)))
            engine.Preferences().SetString(ComManager::InstallationIdKey, installationId);

        // A window to play in; headless, an offscreen one only for the screenshot.
        std::unique_ptr<platform::GameWindow> window;
        if (!_options.headless || !_options.screenshot.empty()) {
            platform::WindowSettings settings;
            settings.width = _options.width;
            settings.height = _options.height;
            settings.offscreen = _options.headless;
            window = std::make_unique<platform::GameWindow>();
            window->SetWorldLabelSource(CollectScoreLabels);
            if (!window->Open(settings, &error)) {
                if (!_options.headless) {
                    std::cerr << "hexvale: " << error << "\n";
                    return 1;
                }
                std::cerr << "hexvale: no screenshot: " << error << "\n";
                window.reset();
            }
        }

        std::optional<Bot> bot;
        if (_options.botPlacements >= 0) {
            bot.emplace(_options.botPlacements, seed, _options.botPace);
            bot->SetModel(*ParseBotModel(_options.botModel));
        }

        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        IdleLog idleLog;
        FrameTimes frameTimes;
        int fillTiles = _options.fillTiles;
        int settleFrames = kSettleFrames;
        std::optional<engine::Screen> recordedScreen;  // the last one written down
        while ((_options.frames < 0 || frames < _options.frames) && !engine.QuitRequested() && !g_stopSignal &&
               !(bot && bot->Finished() && settleFrames-- <= 0)) {
            if (_options.headless) {
                float step = kFrameSeconds;
                if (bot) bot->BeforeFrame(engine);
                if (const RunReplay::FrameInput* input = replay ? replay->At(frames) : nullptr) {
                    if (input->focus && *input->focus != engine.HasFocus()) engine.SetFocus(*input->focus);
                    if (input->screen) engine.GetScreen() = *input->screen;
                    for (engine::TouchRecord touch : input->touches) {
                        touch.position *= pixelsPerUnit;
                        engine.Input().Submit(touch);
                    }
                    if (input->dt) step = *input->dt;
                } else if (replay && replay->Header().fixedStep) {
                    step = *replay->Header().fixedStep;
                }
                engine.RunFrame(step);
            } else {
                // Real time, paced to the frame rate the game asks for (60 by
                // default). The wait blocks on the window: with ambient motion
                // still, a touch ends it and is answered by the next frame at once.
                const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
                const bool still = engine.Ambient().CurrentPace() == engine::Ambient::Pace::Still;
                window->WaitUntil(last + std::chrono::microseconds(1000000 / fps), still);
                // Closing the window is quitting: the loop ends, and the app loses focus and quits.
                const bool hadFocus = engine.HasFocus();
                const auto now = std::chrono::steady_clock::now();
                if (!window->PumpEvents(engine, std::chrono::duration<double>(now - start).count())) break;
                if (engine.HasFocus() != hadFocus) recorder.Focus(frames, engine.HasFocus());
                const engine::Screen& screen = engine.GetScreen();
                if (!recordedScreen || recordedScreen->width != screen.width || recordedScreen->height != screen.height ||
                    recordedScreen->dpi != screen.dpi) {
                    recorder.ScreenChange(frames, screen);
                    recordedScreen = screen;
                }
                if (bot) bot->BeforeFrame(engine);
                const float step = std::chrono::duration<float>(now - last).count();
                recorder.FrameStep(frames, step);
                engine.RunFrame(step);
                last = now;
                // Only a picture that differs is drawn and shown (unless told to
                // draw every frame); while still, it is looked for every other
                // frame (a touch makes the pace full, so it is answered at once).
                const bool stillNow = engine.Ambient().CurrentPace() == engine::Ambient::Pace::Still;
                const bool look = !stillNow || frames % 2 == 0 || _options.drawEveryFrame;
                const bool drew = look && window->Present(engine, !_options.drawEveryFrame);
                idleLog.Frame(engine.Ambient(), drew, now);
                frameTimes.Frame(frames, now, std::chrono::steady_clock::now());
            }
            auto* board = fillTiles > 0 ? engine::FindObjectOfType<game::board::TileManager>() : nullptr;
            if (board && board->HasStarted()) {
                content::FillBoardForMeasuring(*board, fillTiles);
                fillTiles = 0;
                frameTimes.Filled(frames);
            }
            ++frames;
        }
        if (window && !_options.headless)
            engine::Log::Info("window: " + std::to_string(window->Swaps()) + " of " + std::to_string(frames) +
                              " frames drawn");
        if (window && !_options.headless) frameTimes.Log();
        if (window && !_options.screenshot.empty() && !window->SaveScreenshot(engine, _options.screenshot, &error))
            std::cerr << "hexvale: no screenshot: " << error << "\n";
        summary = Summary(frames) + content::DescribeRun();
        recorder.End(frames);
        if (sound) sound->Drain(1.0f);  // the last placement's knock and chime finish
        engine.SetFocus(false);  // sends the play-time report
        // The run is judged by the game's last save, known once it has landed.
        if (auto* gm = engine::FindObjectOfType<game::GameManager>(); gm && gm->InGameSaveManager())
            saveResult = gm->InGameSaveManager()->Result();
        engine.Quit();
        engine.Preferences().Flush();
        if (engine::BackgroundFileWriter* writer = engine.FileWriter()) writer->WaitUntilIdle();  // the last save lands
        // The report leaves before the process does, within its own time limit.
        if (!engine.Web().WaitForPending(g_stopSignal ? kReportWaitAfterSignal : ComManager::RequestTimeoutSeconds))
            engine::Log::Warning("exit: a play-time report got no answer in time and was dropped");
        EndGameServices();
    }
    sdk::Mediation::Use(nullptr);  // after the engine: its scenes are gone
    ::alarm(0);  // ended in time
    engine::Log::OpenFile("");
    std::cout << summary << std::endl;
    if (saveResult && !saveResult->LastSucceeded()) {
        std::cerr << "hexvale: the game could not be saved (see " << engine::DataFolder::File("hexvale.log") << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace app
