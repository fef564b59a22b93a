#include "platform/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace platform {

WebCanvas::~WebCanvas() {
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

bool WebCanvas::Open(const char* selector, std::string* error) {
    _selector = selector;
    // The browser names its rasteriser to a page that asks, here on a context
    // of its own, since the canvas's attributes follow from it (Chromium
    // without a usable GPU draws WebGL with SwiftShader, on the CPU).
    _software = EM_ASM_INT({
        const gl = document.createElement("canvas").getContext("webgl2");
        const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
        const lose = gl && gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
    }) != 0;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;  // WebGL2 is OpenGL ES 3.0
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    // Smoothed edges where a GPU resolves them for little; a software
    // rasteriser's resolve costs more than the whole picture (the desktop
    // window draws without them too).
    attributes.antialias = !_software;
    attributes.premultipliedAlpha = false;
    // Kept after each frame, so a screenshot of the page shows the last frame.
    attributes.preserveDrawingBuffer = true;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector, &attributes);
    if (context <= 0) {
        if (error) *error = "this browser gives no WebGL2 context";
        return false;
    }
    _context = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);
    UpdateSize();
    return true;
}

bool WebCanvas::UpdateSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_selector.c_str(), &cssWidth, &cssHeight);
    const double ratio = std::max(0.5, emscripten_get_device_pixel_ratio());
    // 375.5 CSS pixels at ratio 1.5 are 563.25, rounded to 563. A collapsed canvas still gets one
    // pixel, so the sizes are never zero.
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Set before the early return, since the ratio can change while the size doesn't: 1000 CSS
    // pixels at 1 and 500 at 2 are both 1000.
    _pixelScale = static_cast<float>(ratio);
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged size
    // must stop here.
    if (width == _pixelWidth && height == _pixelHeight) return false;
    _pixelWidth = width;
    _pixelHeight = height;
    emscripten_set_canvas_element_size(_selector.c_str(), width, height);
    return true;
}

}  // namespace platform
