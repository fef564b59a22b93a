/*
 * Joins the window, the renderer and the input mapper into the steps of a frame: pump events,
 * wait, present. Opening comes first, because the renderer is initialised only once the window is
 * open. Pumping, presenting and taking a screenshot each begin by copying the window's size into
 * the engine's screen, so touches and drawing work from current pixels. Pumping sets the minimised
 * flag and presenting reads it.
 */
#include "platform/GameWindow.h"

#include <SDL.h>

#include <thread>

#include "engine/Engine.h"
#include "platform/Image.h"

namespace platform {

bool GameWindow::Open(const WindowSettings& settings, std::string* error) {
    if (!_window.Open(settings)) {
        if (error) *error = _window.Error();
        return false;
    }
    return _renderer.Init(error);
}

void GameWindow::UpdateScreen(engine::Engine& engine) {
    engine::Screen& screen = engine.GetScreen();
    // A minimised window reports no size; the game keeps the last one.
    if (_window.PixelWidth() > 0 && _window.PixelHeight() > 0) {
        screen.width = _window.PixelWidth();
        screen.height = _window.PixelHeight();
    }
    screen.dpi = _window.Dpi();
}

bool GameWindow::PumpEvents(engine::Engine& engine, double now) {
    UpdateScreen(engine);
    // Built once per pump, so a resize met in the loop below changes the touch mapping from the
    // next pump on.
    const Viewport viewport{engine.GetScreen().width, engine.GetScreen().height, _window.PixelScale()};
    bool open = true;
    auto submit = [&engine](const std::vector<engine::TouchRecord>& records) {
        for (const engine::TouchRecord& r : records) engine.Input().Submit(r);
    };
    auto setFocus = [&](bool focus) {
        if (!focus) submit(_input.CancelAll());
        // Minimising can report the loss twice, once for each event; the comparison spares the
        // engine a second SetFocus.
        if (engine.HasFocus() != focus) engine.SetFocus(focus);
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: setFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: setFocus(true); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimised = true;
                    setFocus(false);
                    break;
                // Only drawing resumes here; focus comes back with its own event.
                case SDL_WINDOWEVENT_RESTORED:
                    _minimised = false;
                    break;
                default: break;
            }
        }
        submit(_input.Handle(event, viewport, now));
    }
    submit(_input.Update(now));
    return open;
}

void GameWindow::WaitUntil(std::chrono::steady_clock::time_point until, bool wakeOnEvent) {
    using namespace std::chrono;
    if (wakeOnEvent) {
        // The cast drops part milliseconds: with 16.7 ms left this waits 16 for an event, and the
        // sleep below covers the remaining 0.7.
        const auto left = duration_cast<milliseconds>(until - steady_clock::now());
        if (left.count() > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 1) return;
    }
    std::this_thread::sleep_until(until);
}

bool GameWindow::Present(engine::Engine& engine, bool onlyIfChanged) {
    if (_minimised) return false;
    UpdateScreen(engine);
    if (onlyIfChanged) {
        if (!_renderer.RenderIfChanged(engine, _window.PixelWidth(), _window.PixelHeight())) return false;
    } else {
        _renderer.Render(engine, _window.PixelWidth(), _window.PixelHeight());
    }
    _window.SwapBuffers();
    ++_swaps;
    return true;
}

bool GameWindow::SaveScreenshot(engine::Engine& engine, const std::string& path, std::string* error) {
    UpdateScreen(engine);
    const int w = _window.PixelWidth(), h = _window.PixelHeight();
    // The pixels are read before a swap, since the back buffer's contents are undefined after one.
    _renderer.Render(engine, w, h);
    return Image::ReadFramebuffer(w, h).SavePng(path, error);
}

}  // namespace platform
