#pragma once
// Draws the loaded scenes through the main camera: every active mesh renderer,
// instanced per part mesh, with depth, soft lighting and the glow outline;
// then what each overlay camera sees, over it on a cleared depth; then the UI
// on top. Needs a current OpenGL ES 3.0 context.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/MathUtil.h"
#include "platform/render/Gl.h"
#include "platform/render/ModelCatalogue.h"
#include "platform/render/UiRenderer.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace platform {

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and uploads the meshes; false with a reason.
    bool Init(std::string* error);
    // One frame into the current framebuffer of width x height pixels.
    void Render(engine::Engine& engine, int width, int height);
    int DrawCalls() const { return _drawCalls; }

    // Where the frame's world labels come from (the app knows the game's
    // score labels; the platform does not).
    using WorldLabelSource = std::function<void(std::vector<WorldLabel>& out)>;
    void SetWorldLabelSource(WorldLabelSource source) { _labelSource = std::move(source); }

private:
    struct Instance {
        engine::Mat4 model;
        engine::Vec4 tint;
    };
    enum Pass { kOpaque, kGlow, kSeeThrough, kPassCount };
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    using Buckets = std::array<std::array<std::vector<Instance>, kPartMeshCount>, kPassCount>;
    // One camera's view of the frame: what it sees, sorted for its passes.
    struct View {
        const engine::Camera* camera = nullptr;
        engine::Mat4 viewProjection{1};
        Buckets buckets;
    };

    // One walk over the renderers fills every view's buckets.
    void Collect(engine::Engine& engine, size_t viewCount);
    void DrawView(const View& view, const engine::Color& sky, size_t& offset);
    static engine::Mat4 ViewProjection(const engine::Camera& camera);
    void DrawPass(const View& view, Pass pass, size_t& offset);

    ModelCatalogue _catalogue;
    UiRenderer _ui;
    WorldLabelSource _labelSource;
    std::vector<WorldLabel> _labels;
    std::array<GpuMesh, kPartMeshCount> _meshes{};
    std::vector<View> _views;  // kept between frames for their buffers
    std::vector<Instance> _upload;
    GLuint _program = 0, _instanceBuffer = 0;
    GLint _viewProjection = -1, _outline = -1, _lightDir = -1, _sky = -1;
    int _drawCalls = 0;
};

}  // namespace platform
