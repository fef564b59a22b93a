#include "platform/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/render/Gl.h"

namespace platform {
namespace {

std::string Describe(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings) {
    Close();
    if (settings.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // EGL everywhere, so the GL ES entry points we link are the ones in use.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = Describe("cannot start the video system (is a display available? use --headless without one)");
        return false;
    }
    _videoStarted = true;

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
        _error = Describe("cannot open a window");
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(_window, 120, 120);
    _glContext = SDL_GL_CreateContext(_window);
    if (!_glContext) {
        // Ask again for whatever the driver gives, to name it in the message.
        std::string offered = "nothing";
        SDL_GL_ResetAttributes();
        if (SDL_GLContext any = SDL_GL_CreateContext(_window)) {
            const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            offered = version ? version : "an unnamed version";
            SDL_GL_DeleteContext(any);
        }
        _error = "needs an OpenGL ES 3.0 context; the driver offers " + offered + " (" + SDL_GetError() + ")";
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _glContext);
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return true;
}

void Window::Close() {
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
    return w > 0 ? static_cast<float>(PixelWidth()) / w : 1.0f;
}

float Window::Dpi() const {
    float dpi = 0;
    if (_window && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        return dpi * PixelScale();
    return 96.0f * PixelScale();
}

void Window::SwapBuffers() {
    if (_window) SDL_GL_SwapWindow(_window);
}

}  // namespace platform
