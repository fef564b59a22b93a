#pragma once
// The desktop window with its OpenGL ES 3.0 context (SDL2). Without a display
// it can open a hidden offscreen one (SDL's "offscreen" video driver), which
// renders the same pixels; headless screenshots and picture tests use that.
#include <string>

struct SDL_Window;

namespace platform {

struct WindowSettings {
    int width = 540;  // portrait phone shape by default
    int height = 960;
    bool offscreen = false;  // no display needed; nothing is shown
    bool vsync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a one-line reason in Error() (no display, no GL ES 3.0, ...).
    bool Open(const WindowSettings& settings);
    void Close();
    const std::string& Error() const { return _error; }

    // Size in framebuffer pixels (larger than the window's size on high-DPI screens).
    int PixelWidth() const;
    int PixelHeight() const;
    // Framebuffer pixels per window coordinate, for mapping mouse positions.
    float PixelScale() const;
    float Dpi() const;

    void SwapBuffers();

private:
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    bool _videoStarted = false;
    std::string _error;
};

}  // namespace platform
