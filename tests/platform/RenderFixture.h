#pragma once
// Shared by the picture tests and the render benchmark: an offscreen window
// with the renderer, and scenes built the way the board builds its tiles.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "platform/Image.h"
#include "platform/Window.h"
#include "platform/render/Renderer.h"

namespace render_fixture {

// Mesa's software driver leaves a few bytes behind when it is unloaded with
// the last GL window; kept loaded, the leak checker sees them still in use.
inline void KeepGlDriverLoaded() {
    static const bool kept = [] {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so",
                                 "/usr/lib/dri/swrast_dri.so"})
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) return true;
        return false;
    }();
    (void)kept;
}

struct Offscreen {
    platform::Window window;
    platform::Renderer renderer;
    std::string error;

    bool Open(int width, int height) {
        KeepGlDriverLoaded();
        platform::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.offscreen = true;
        settings.vsync = false;
        if (!window.Open(settings)) {
            error = window.Error();
            return false;
        }
        return renderer.Init(&error);
    }

    platform::Image Draw(engine::Engine& engine) {
        const int w = window.PixelWidth(), h = window.PixelHeight();
        engine.GetScreen().width = w;
        engine.GetScreen().height = h;
        renderer.Render(engine, w, h);
        return platform::Image::ReadFramebuffer(w, h);
    }
};

// The game camera's usual view: above and south of the board, looking north and down.
inline engine::Camera& AddCamera(engine::Scene& scene, const engine::Vec3& target, float distance) {
    engine::GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    const float pitch = 58.0f;
    object.transform().SetEulerAngles({pitch, 0, 0});
    const engine::Vec3 back = object.transform().Forward() * -distance;
    object.transform().SetPosition(target + back);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color(0.72f, 0.86f, 0.93f);
    camera.farClip = 200;
    return camera;
}

// Flat-topped cell centres (columns of 1.5, odd columns half a cell south).
inline engine::Vec3 CellCentre(int x, int y) {
    return {1.5f * x, 0, 1.7320508f * y - ((x & 1) ? 0.8660254f : 0.0f)};
}

// Runs of one kind around the tile, each as its pattern code with the edge it starts on.
inline std::vector<std::pair<int, std::string>> Runs(const int (&kinds)[6], int kind) {
    std::vector<std::pair<int, std::string>> runs;
    int count = 0;
    for (int k : kinds) count += k == kind;
    if (count == 0) return runs;
    if (count == 6) return {{0, "111111"}};
    int start = 0;
    while (kinds[start] == kind || kinds[(start + 5) % 6] != kind) start = (start + 1) % 6;
    for (int i = 0; i < 6;) {
        const int edge = (start + i) % 6;
        if (kinds[edge] != kind) {
            ++i;
            continue;
        }
        int n = 0;
        while (i + n < 6 && kinds[(start + i + n) % 6] == kind) ++n;
        runs.emplace_back(edge, std::string(static_cast<size_t>(n), '1') + std::string(static_cast<size_t>(6 - n), '0'));
        i += n;
    }
    return runs;
}

inline engine::GameObject& AddTile(engine::Scene& scene, int x, int y, const int (&kinds)[6],
                                   const engine::Color& base = engine::Color(0.64f, 0.82f, 0.52f)) {
    engine::GameObject& tile = scene.CreateObject("Tile");
    tile.transform().SetPosition(CellCentre(x, y));
    auto& renderer = tile.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh("hex_base");
    renderer.SetColor(base);
    for (int i = 0; i < 6; ++i) {
        engine::GameObject& element = scene.CreateObject("Element", &tile.transform());
        element.transform().SetLocalEulerAngles({0, 60.0f * i - 30.0f, 0});
        element.AddComponent<engine::MeshRenderer>().SetMesh("element_" + std::to_string(kinds[i]));
    }
    for (int kind = 1; kind <= 5; ++kind) {
        for (const auto& [first, code] : Runs(kinds, kind)) {
            engine::GameObject& piece = scene.CreateObject("Decoration", &tile.transform());
            piece.transform().SetLocalEulerAngles({0, 60.0f * first - 30.0f, 0});
            piece.AddComponent<engine::MeshRenderer>().SetMesh("deco_" + std::to_string(kind) + "_" + code);
        }
    }
    return tile;
}

}  // namespace render_fixture
