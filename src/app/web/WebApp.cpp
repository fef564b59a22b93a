/*
 * Runs the game in a browser page on an Emscripten canvas. Launch turns the page's query into
 * options and waits for storage to mount; only then is the app created, started and given the
 * browser's frame callback. Touch, mouse and wheel events pass through the input translator, which
 * yields finger records for the engine, and Frame adds the bot's moves, steps the engine and
 * draws. Hiding the page cancels the fingers, takes the focus away and stops frames until it is
 * shown again. Probe reports the state as JSON for scripts in the page.
 */
#include "app/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/GameStart.h"
#include "app/ScoreLabels.h"
#include "board/HexagonHelper.h"
#include "board/TileManager.h"
#include "content/MeasureBoard.h"
#include "content/RunSummary.h"
#include "engine/Camera.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/UiButton.h"
#include "engine/UiElement.h"
#include "board/UIManager.h"
#include "platform/SimulatedMediation.h"
#include "platform/web/WebFetchBackend.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"
#include "platform/web/WebVibrationBackend.h"
#include "texts/Language.h"

namespace app {
namespace {

using engine::FingerPhase;
using game::board::GridIndex;

constexpr const char* kCanvas = "#canvas";
// Caps the step passed to the engine, so that one long pause does not move the game by its whole
// length at once.
constexpr double kLongestFrame = 0.1;        // seconds; a slower frame (tab switch, GC) counts as this long
constexpr double kAnalyticsFlushSeconds = 5;  // appended log lines reach IndexedDB this often

// Empty until the storage has mounted. The main loop and the input callbacks hold its raw pointer,
// so it must stay in place as long as they are registered.
std::unique_ptr<WebApp> g_app;

// The query words a page address may set. Nothing that names a file or an
// address: a link must not point the game at another data folder or server.
// (--ads takes one of four fixed words; the options refuse any other.)
bool AllowedFromQuery(const std::string& word) {
    return word == "--seed" || word == "--skip-tutorial" || word == "--bot" || word == "--ads" ||
           word == "--draw-every-frame" || word == "--fill";
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user);
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user);
EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* user);

// Emscripten's clock counts milliseconds; Frame and the input's timing work in seconds.
void RunFrame(void* user) { static_cast<WebApp*>(user)->Frame(emscripten_get_now() / 1000.0); }

}  // namespace

// The count is read from the member, since the parameter has been moved from by then; _options
// must therefore be declared before _fillTiles in the class. The copy is separate because
// FillBoard sets it to zero once it is used.
WebApp::WebApp(Options options) : _options(std::move(options)), _fillTiles(_options.fillTiles) {}

void WebApp::Launch() {
    Options options;
    // Stands for the program name, which ParseOptions skips as word 0.
    std::vector<std::string> words{"hexvale"};
    const std::vector<std::string> query = platform::WebPage::QueryArguments();
    for (size_t i = 0; i < query.size(); ++i) {
        // A following word that does not begin with two dashes belongs to this option. An ignored
        // option takes its value away with it: from "--data-dir x --seed 5" only "--seed 5" is
        // left.
        const bool takesValue = i + 1 < query.size() && query[i + 1].rfind("--", 0) != 0;
        if (AllowedFromQuery(query[i])) {
            words.push_back(query[i]);
            if (takesValue) words.push_back(query[++i]);
        } else {
            engine::Log::Warning("the page address sets " + query[i] + ", which a page may not set; ignored");
            if (takesValue) ++i;
        }
    }
    std::vector<const char*> argv;
    // These pointers lead into the strings of words, which must not change or grow until parsing
    // is done.
    for (const std::string& w : words) argv.push_back(w.c_str());
    ParseResult parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    if (parsed.options) {
        // Options are taken all together or not at all: one bad value in the address drops the
        // good ones too, and the defaults stay.
        options = *parsed.options;
    } else {
        engine::Log::Warning("the page address is not understood (" + parsed.error + "); playing with the defaults");
    }
    // Set after parsing, because the assignment above replaces the whole struct.
    options.languages = platform::WebPage::PreferredLanguages();
    if (!options.seedGiven) {
        // Mixes the page clock in microseconds with a random number scaled from 0..1 to 32 bits,
        // so that two visits seldom share a seed.
        options.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^
                       static_cast<std::uint64_t>(emscripten_random() * 4294967296.0);
    }

    // The options are captured by value since Launch may have returned when this runs. The data
    // folder and the write listener must be set before Start, which loads the preferences from
    // that folder. The flag passed in is not read: the game starts either way.
    platform::WebStorage::Mount([options](bool) {
        engine::DataFolder::SetPath(platform::WebStorage::kFolder);
        engine::FileSystem::SetWriteListener([](const std::string& file) { platform::WebStorage::Store(file); });
        g_app.reset(new WebApp(options));
        std::string error;
        if (!g_app->Start(&error)) {
            platform::WebPage::ShowFatal(error);
            return;
        }
        // A rate of 0 means the browser's own animation frames, and false lets this call return
        // instead of simulating an endless loop. After a failed start it is not reached, so no
        // frames run.
        emscripten_set_main_loop_arg(RunFrame, g_app.get(), 0, false);
    });
}

// Brings the parts up in the order they need each other: the canvas, then the renderer, then the
// engine's backends, then the game. The web backend must precede StartGame, which may fetch remote
// values from a URL. The first failure ends it with the reason in error.
bool WebApp::Start(std::string* error) {
    if (!_canvas.Open(kCanvas, error)) return false;
    if (!_renderer.Init(error)) return false;
    // A software rasteriser runs each instance of a draw as a draw of its own.
    _renderer.UnrollInstances(_canvas.SoftwareRasteriser());
    _renderer.SetWorldLabelSource(CollectScoreLabels);
    _engine.Web().SetBackend(std::make_shared<platform::WebFetchBackend>());
    _sound = std::make_shared<platform::WebAudioBackend>();
    _engine.Audio().SetBackend(_sound);
    _engine.Haptics().SetBackend(std::make_shared<platform::WebVibrationBackend>());
    if (!StartGame(_engine, _options, _options.seed, error)) return false;
    // StartGame has just set the screen to the size in the options; here the canvas's real size
    // takes its place.
    _engine.GetScreen().width = _canvas.PixelWidth();
    _engine.GetScreen().height = _canvas.PixelHeight();
    _engine.GetScreen().dpi = _canvas.Dpi();
    if (_options.botPlacements >= 0) _bot.emplace(_options.botPlacements, _options.seed);
    // Connected only after everything above has succeeded, so a failed start leaves no callback
    // holding this object.
    ListenToInput();
    platform::WebPage::OnVisibilityChange([this](bool visible) { SetVisible(visible); });
    return true;
}

// Filled by position: height, scale, width. It is built anew for each event, so a resized canvas
// counts from the next event on.
platform::WebInput::Viewport WebApp::Viewport() const {
    return {_canvas.PixelHeight(), _canvas.PixelScale(), _canvas.PixelWidth()};
}

void WebApp::Submit(const std::vector<engine::TouchRecord>& records) {
    for (const engine::TouchRecord& r : records) _engine.Input().Submit(r);
}

namespace {

// The event lists every finger, also those that did nothing; isChanged picks the ones it is about.
// With two fingers down and one moving, only the moving one is passed on.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* app = static_cast<WebApp*>(user);
    FingerPhase phase = FingerPhase::Moved;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = FingerPhase::Began;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) phase = FingerPhase::Ended;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = FingerPhase::Canceled;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (t.isChanged) app->HandleTouch(phase, t.identifier, t.clientX, t.clientY);
    }
    return EM_TRUE;  // no page scroll or zoom, and no mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto* app = static_cast<WebApp*>(user);
    // Presses and releases count for the left button only. Moves pass regardless, as their button
    // field says nothing about what is held.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    app->HandleMouse(type, event->clientX, event->clientY);
    // Only the press is taken from the page; moves and releases are heard on the whole window and
    // keep their usual effect there.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void* user) {
    // A touchpad's pinch comes as a wheel with Ctrl held: the same zoom.
    static_cast<WebApp*>(user)->HandleWheel(platform::WebInput::WheelNotches(event->deltaY, event->deltaMode));
    return EM_TRUE;  // neither the page scrolls nor the browser zooms
}

}  // namespace

void WebApp::HandleTouch(FingerPhase phase, long identifier, double x, double y) {
    Submit(_input.Touch(phase, identifier, x, y, Viewport()));
}

void WebApp::HandleMouse(int type, double x, double y) {
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) Submit(_input.MouseDown(x, y, Viewport()));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) Submit(_input.MouseMove(x, y, Viewport()));
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) Submit(_input.MouseUp(x, y, Viewport()));
}

// Uses the same clock in seconds as Frame, whose Update call compares against it to tell when the
// wheel has gone quiet.
void WebApp::HandleWheel(float notches) { Submit(_input.Wheel(notches, emscripten_get_now() / 1000.0, Viewport())); }

// Each callback receives this object as a raw pointer, so it must outlive them.
void WebApp::ListenToInput() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    // Moves and the release are heard on the whole window: a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
}

void WebApp::SetVisible(bool visible) {
    // A repeated report would otherwise cancel, save and reset a second time.
    if (visible == _visible) return;
    _visible = visible;
    // Fingers are cancelled before the focus goes, so that no drag is still held while the page is
    // hidden.
    if (!visible) Submit(_input.CancelAll());
    // Losing focus saves the board; the write flushes the folder to IndexedDB.
    if (_engine.HasFocus() != visible) _engine.SetFocus(visible);
    // Comes after SetFocus, so that the board saved there is part of what is flushed.
    if (!visible) platform::WebStorage::Flush();
    _sound->SetAudible(visible);
    _lastSeconds = 0;  // the hidden time is not a frame
}

void WebApp::FillBoard() {
    if (auto* board = engine::FindObjectOfType<game::board::TileManager>()) content::FillBoardForMeasuring(*board, _fillTiles);
    _fillTiles = 0;
}

// One turn of the browser's loop: decides whether a frame is due, measures the step, refreshes the
// screen size, runs the engine and draws. The counters it keeps are what Probe reports.
void WebApp::Frame(double nowSeconds) {
    if (!_visible) return;
    if (_startSeconds < 0) _startSeconds = nowSeconds;
    // On a 120 Hz screen with a 60 fps target, calls come 8.3 ms apart: the limit is 16.7 - 2 =
    // 14.7 ms, so the first is skipped and the second, at 16.7 ms, runs. The 2 ms of slack keep a
    // 60 Hz call that comes slightly early from being dropped.
    const int fps = _engine.targetFrameRate > 0 ? _engine.targetFrameRate : 60;
    // Screens faster than the game asks for: skip animation frames to keep its pace.
    if (_lastSeconds > 0 && nowSeconds - _lastSeconds < 1.0 / fps - 0.002) return;
    // The first frame, and the first after the page was hidden, has no earlier time to measure
    // from and takes the nominal step. A gap of 3 s counts as 0.1 s.
    const double delta = _lastSeconds > 0 ? std::min(nowSeconds - _lastSeconds, kLongestFrame) : 1.0 / fps;
    _lastSeconds = nowSeconds;

    // Before the input and the engine run, so that both work with this frame's size.
    _canvas.UpdateSize();
    engine::Screen& screen = _engine.GetScreen();
    screen.width = _canvas.PixelWidth();
    screen.height = _canvas.PixelHeight();
    screen.dpi = _canvas.Dpi();

    const double workStart = emscripten_get_now();
    auto* board = engine::FindObjectOfType<game::board::TileManager>();
    // Taken before the engine runs, to notice below whether this frame placed a tile.
    const size_t placedBefore = board ? board->PlacedTileCount() : 0;
    Submit(_input.Update(nowSeconds));  // a wheel pinch gone quiet lifts its fingers
    if (_bot) _bot->BeforeFrame(_engine);
    _engine.RunFrame(static_cast<float>(delta));
    ++_frames;
    // The canvas keeps the picture last drawn: a frame that would show the same draws nothing.
    bool drew = true;
    if (_options.drawEveryFrame)
        _renderer.Render(_engine, screen.width, screen.height);
    else
        drew = _renderer.RenderIfChanged(_engine, screen.width, screen.height);
    // A skipped drawing leaves the figures of the last real one in place.
    if (drew) {
        ++_drawn;
        _trianglesDrawn = _renderer.Stats().trianglesDrawn;
        _worldDraws = _renderer.Stats().worldDraws;
    }
    _lastFrameMs = emscripten_get_now();
    // Adds up only the time spent inside frames; the waiting between them is left out.
    _workMs += _lastFrameMs - workStart;
    if (_frames == 1) {
        _firstFrameMs = workStart;
        platform::WebPage::Mark("hexvaleFirstFrameMs");
    }

    // Looked up again because the frame just run may have loaded or left a scene, which would make
    // the earlier pointer stale.
    board = engine::FindObjectOfType<game::board::TileManager>();
    if (board && board->HasStarted()) {
        // Filled before the ready mark is set, so whoever waits for that mark finds the tiles
        // already laid.
        if (_fillTiles > 0) FillBoard();
        if (!_ready) {
            _ready = true;
            platform::WebPage::Mark("hexvaleReadyMs");
        }
        // Each placement tells the console the run's line, as the desktop does at its end.
        if (board->PlacedTileCount() != placedBefore)
            std::cout << "frames=" << _frames << content::DescribeRun() << std::endl;
    }
    // Initialised on the first frame that gets here, so the first flush comes more than five
    // seconds later.
    static double lastFlush = nowSeconds;
    if (nowSeconds - lastFlush > kAnalyticsFlushSeconds) {
        lastFlush = nowSeconds;
        platform::WebStorage::Flush();
    }
}

// Builds the answer from the live objects without changing the game. Parts whose objects do not
// exist, such as the cells before a board is loaded, are left out, so a reader must test for each
// member.
std::string WebApp::Probe() const {
    nlohmann::json out;
    out["summary"] = "frames=" + std::to_string(_frames) + content::DescribeRun();
    out["ready"] = _ready;
    out["persistent"] = platform::WebStorage::Persistent();
    out["language"] = texts::LanguageTag(texts::CurrentLanguage());  // from navigator.languages or the stored choice
    out["timing"] = {{"frames", _frames}, {"drawn", _drawn}, {"workMs", _workMs}, {"wallMs", _lastFrameMs - _firstFrameMs}};
    out["render"] = {{"triangles", _trianglesDrawn}, {"draws", _worldDraws}, {"unrolled", _canvas.SoftwareRasteriser()}};
    const float scale = _canvas.PixelScale();
    const float height = static_cast<float>(_canvas.PixelHeight());
    // CSS pixels from the top-left, as the page's events give them.
    auto css = [&](const engine::Vec2& p) { return nlohmann::json{{"x", p.x / scale}, {"y", (height - p.y) / scale}}; };
    const engine::Camera* camera = engine::Camera::Main();
    auto* board = engine::FindObjectOfType<game::board::TileManager>();
    if (camera && board) {
        // The zoom as the screen distance between two neighbouring cells' centres.
        const engine::Vec3 a = camera->WorldToScreenPoint(game::board::GetWorldPositionByGridIndex({0, 0}));
        const engine::Vec3 b = camera->WorldToScreenPoint(game::board::GetWorldPositionByGridIndex({0, 1}));
        out["cellSpan"] = glm::distance(engine::Vec2(a), engine::Vec2(b)) / scale;
        nlohmann::json cells = nlohmann::json::array();
        // An open cell usually borders several tiles; the set lists it once, however many
        // neighbours lead to it.
        std::unordered_set<GridIndex> seen;
        for (const game::board::Tile* placed : board->PlacedTiles()) {
            const GridIndex at{placed->PlaceX(), placed->PlaceY()};
            for (const GridIndex& offset : game::board::HexagonHelper::NeighboursOf(at)) {
                const GridIndex cell = at + offset;
                const game::board::PlaceableIndicator* indicator = board->IndicatorAt(cell);
                // Only cells with an indicator that is still enabled are reported.
                if (!seen.insert(cell).second || !indicator || indicator->IsIndicatorHasDisabled()) continue;
                const engine::Vec3 p = camera->WorldToScreenPoint(game::board::GetWorldPositionByGridIndex(cell));
                // A point with no positive depth is not in front of the camera, and its screen
                // position would mean nothing.
                if (p.z <= 0) continue;
                nlohmann::json c = css(engine::Vec2(p));
                c["cell"] = {cell.x, cell.y};
                cells.push_back(c);
            }
        }
        out["cells"] = cells;
        nlohmann::json tiles = nlohmann::json::array();
        for (const game::board::Tile* placed : board->PlacedTiles()) tiles.push_back({placed->PlaceX(), placed->PlaceY()});
        out["tiles"] = tiles;
    }
    auto* ui = engine::FindObjectOfType<game::UIManager>();
    if (ui) out["levelLabel"] = ui->LevelNumberText();
    engine::UiButton* button = ui ? ui->placeTileButton.Get() : nullptr;
    engine::UiElement* element = button ? button->gameObject().GetComponent<engine::UiElement>() : nullptr;
    // A button that cannot be pressed, or whose rectangle is under one pixel wide, is not
    // reported, so its presence means it can be clicked at that point.
    if (element && button->IsInteractable() && element->ScreenRect().Size().x >= 1.0f)
        out["placeButton"] = css(element->ScreenRect().Center());
    // The ad network's screen: the banner strip, the card over the game and its close button.
    if (auto* ads = _engine.FindObjectOfType<platform::SimulatedAdScreen>()) {
        nlohmann::json ad;
        auto shown = [](engine::UiButton* b) { return b && b->gameObject().ActiveInHierarchy(); };
        ad["banner"] = shown(ads->banner.Get());
        ad["covering"] = ads->IsCovering();
        ad["doneWatching"] = ads->IsDoneWatching();
        // The cast gives null when no network is installed or it is of another kind; "showing" is
        // then missing, while an empty text means no advertisement is up.
        if (auto* network = dynamic_cast<const platform::SimulatedMediation*>(sdk::Mediation::Instance())) {
            using Showing = platform::SimulatedMediation::Showing;
            const Showing showing = network->NowShowing();
            ad["showing"] = showing == Showing::Interstitial ? "interstitial" : showing == Showing::Rewarded ? "rewarded" : "";
        }
        engine::UiButton* close = ads->closeButton.Get();
        auto* closeElement = close ? close->gameObject().GetComponent<engine::UiElement>() : nullptr;
        if (shown(close) && closeElement) ad["close"] = css(closeElement->ScreenRect().Center());
        out["ad"] = ad;
    }
    return out.dump();
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* hexvale_probe() {
    // Static, so that the returned pointer stays valid after the call; the next call overwrites
    // the text, so the page must copy it first.
    static std::string text;
    // Before the storage has mounted there is no app, and the page gets an empty object that still
    // parses as JSON.
    text = app::g_app ? app::g_app->Probe() : std::string("{}");
    return text.c_str();
}
