#pragma once
// The game in a browser page: the data folder in IndexedDB, the canvas with
// WebGL2, touches and the mouse, and the browser's animation frames as the
// frame loop. One per page.
#include <cstdint>
#include <optional>
#include <string>

#include "app/Bot.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"

namespace app {

class WebApp {
public:
    // Reads the page's query (seed, skip-tutorial, bot, ads, fill), loads the data
    // folder and starts the frame loop; the page shows why when it cannot.
    static void Launch();

    // One animation frame.
    void Frame(double nowSeconds);
    // What the page's script and the browser test read: the run summary,
    // the zoom, the free cells and the place button on screen (JSON).
    std::string Probe() const;

    // The page's events, in CSS pixels from the viewport's top-left.
    void HandleTouch(engine::FingerPhase phase, long identifier, double x, double y);
    void HandleMouse(int eventType, double x, double y);
    void HandleWheel(float notches);

private:
    explicit WebApp(Options options);
    bool Start(std::string* error);
    void ListenToInput();
    void Submit(const std::vector<engine::TouchRecord>& records);
    void SetVisible(bool visible);
    platform::WebInput::Viewport Viewport() const;
    void FillBoard();

    Options _options;
    int _fillTiles = 0;  // benchmarks: a board of this many tiles, placed at once
    engine::Engine _engine;
    platform::WebCanvas _canvas;
    platform::Renderer _renderer;
    platform::WebInput _input;
    std::shared_ptr<platform::WebAudioBackend> _sound;
    std::optional<Bot> _bot;
    double _startSeconds = -1, _lastSeconds = 0;
    long _frames = 0;
    long _drawn = 0;  // frames whose picture changed, and so were drawn
    size_t _trianglesDrawn = 0, _worldDraws = 0;  // of the frame drawn last
    // Where the time goes, for the benchmarks: frames run, the time spent in
    // them (game frame and render calls) and the wall time since the first.
    double _workMs = 0, _firstFrameMs = 0, _lastFrameMs = 0;
    bool _ready = false;  // the board is on screen and takes fingers
    bool _visible = true;
};

}  // namespace app
