/*
 * Opens and tears down one SDL window with a GL ES 3.0 context, and answers size and density
 * questions about it. Open starts the video system, checks which driver it got, then creates the
 * window and the context; a failing step stores a message and returns false with nothing left
 * open. Close undoes those steps in reverse, and both Open and the destructor run it. The size
 * queries and SwapBuffers may be called with no window open.
 */
#include "platform/Window.h"

#include <SDL.h>

#include <string>

#include "platform/render/Gl.h"

namespace platform {
namespace {

std::string Describe(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings) {
    Close();
    // Override priority lets this hint win even over an SDL_VIDEODRIVER environment variable.
    if (settings.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // EGL everywhere, so the GL ES entry points we link are the ones in use.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // the next window chooses again
    if (started != 0) {
        _error = Describe("cannot start the video system (is a display available? use --headless without one)");
        return false;
    }
    // Set only after a successful start, so Close gives back exactly one start of SDL's counted
    // subsystem.
    _videoStarted = true;
    // SDL falls back to its invisible drivers when the display does not answer;
    // a player asking for a window must hear that instead of seeing nothing.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An invisible driver is accepted when the environment names exactly that one:
    // SDL_VIDEODRIVER=dummy with driver "dummy" passes.
    if (!settings.offscreen && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        _error = "no display answers (DISPLAY / WAYLAND_DISPLAY); run `hexvale --headless` to play without a window";
        Close();
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow("Hexvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!_window) {
        // The message is built before Close, whose SDL calls could replace SDL's error text. Close
        // leaves _error alone.
        _error = Describe("cannot open a window");
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 120, 120);
    _glContext = SDL_GL_CreateContext(_window);
    if (!_glContext) {
        // Ask again for the oldest GL ES, to name what the driver has in the message.
        const std::string reason = SDL_GetError();
        std::string offered = "no GL ES at all";
        // This lowered version doesn't leak into a later Open, which sets 3.0 again before
        // creating its window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        if (SDL_GLContext any = SDL_GL_CreateContext(_window)) {
            const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            offered = version ? version : "an unnamed version";
            SDL_GL_DeleteContext(any);
        }
        _error = "needs an OpenGL ES 3.0 context; the driver offers " + offered + " (" + reason + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _glContext);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return true;
}

void Window::Close() {
    // The context goes before its window, and the window before the video system. Cleared members
    // make a second Close harmless.
    if (_glContext) {
        SDL_GL_MakeCurrent(_window, nullptr);
        SDL_GL_DeleteContext(_glContext);
    }
    _glContext = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

int Window::PixelWidth() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

float Window::PixelScale() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    // Width alone decides the scale: 1080 drawable pixels over a 540-wide window give 2. Without a
    // window it is 1.
    return w > 0 ? static_cast<float>(PixelWidth()) / w : 1.0f;
}

float Window::Dpi() const {
    float dpi = 0;
    if (_window && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        return dpi * PixelScale();
    // With no usable display reading, 96 is assumed per window unit, so a scale of 2 gives 192.
    return 96.0f * PixelScale();
}

void Window::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace platform
