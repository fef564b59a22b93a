#pragma once
// The page's canvas and its WebGL2 context. The canvas fills the viewport;
// its drawing buffer follows the CSS size times devicePixelRatio, read each
// frame, so resizing and turning the phone need no event.
#include <string>

namespace platform {

class WebCanvas {
public:
    ~WebCanvas();
    // False with a reason when the browser gives no WebGL2 context.
    bool Open(const char* selector, std::string* error);
    // Matches the drawing buffer to the canvas's CSS size; true when it changed.
    bool UpdateSize();

    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    // Drawing-buffer pixels per CSS pixel.
    float PixelScale() const { return _pixelScale; }
    // A CSS pixel is about one Android density-independent pixel (1/160 inch).
    float Dpi() const { return 160.0f * _pixelScale; }
    // WebGL drawn by a software rasteriser rather than a GPU.
    bool SoftwareRasteriser() const { return _software; }

private:
    std::string _selector;
    int _context = 0;
    int _pixelWidth = 0, _pixelHeight = 0;
    float _pixelScale = 1;
    bool _software = false;
};

}  // namespace platform
