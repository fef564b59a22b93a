#pragma once
// The desktop side of the frame loop: the window, the renderer drawing into
// it, and the input mapping. Every frame the app pumps the window's events
// into the engine (fingers, focus, close) and presents the rendered scene.
#include <chrono>
#include <string>

#include "platform/DesktopInput.h"
#include "platform/Window.h"
#include "platform/render/Renderer.h"

namespace engine {
class Engine;
}

namespace platform {

class GameWindow {
public:
    // False with a one-line reason in error.
    bool Open(const WindowSettings& settings, std::string* error);

    // Hands the window's events to the engine: finger records, focus changes
    // (fingers down are cancelled when it goes) and the screen size. False
    // once the player has closed the window.
    bool PumpEvents(engine::Engine& engine, double now);
    // Waits until `until` (real time); an event from the window ends the wait
    // early when `wakeOnEvent` (the event stays queued for PumpEvents).
    void WaitUntil(std::chrono::steady_clock::time_point until, bool wakeOnEvent);
    // Draws the frame and shows it (nothing while minimised); with
    // `onlyIfChanged` only when the picture differs from the one shown.
    // True when it swapped.
    bool Present(engine::Engine& engine, bool onlyIfChanged);
    long Swaps() const { return _swaps; }
    // Draws the current frame and writes it as a PNG.
    bool SaveScreenshot(engine::Engine& engine, const std::string& path, std::string* error);

    void SetWorldLabelSource(Renderer::WorldLabelSource source) { _renderer.SetWorldLabelSource(std::move(source)); }

private:
    void UpdateScreen(engine::Engine& engine);

    Window _window;
    Renderer _renderer;
    DesktopInput _input;
    bool _minimised = false;
    long _swaps = 0;
};

}  // namespace platform
