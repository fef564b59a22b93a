#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"

namespace platform {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aOutline;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
uniform float uOutline;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 m = mat3(model);
    // Normals go through the inverse scale, so stretched trees keep their shading.
    vec3 inverseScale = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec4 world = model * vec4(aPosition, 1.0);
    if (uOutline > 0.0) {
        world.xyz += normalize(m * (aOutline * inverseScale)) * uOutline;
        vColor = aTint;
    } else {
        vColor = aColor * aTint;
    }
    vNormal = normalize(m * (aNormal * inverseScale));
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
uniform float uOutline;
uniform vec3 uLightDir;
uniform vec3 uSky;
out vec4 fragColor;
void main() {
    if (uOutline > 0.0) {
        fragColor = vColor;
        return;
    }
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, uLightDir), 0.0);
    float hemisphere = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.42, 0.40, 0.38), mix(vec3(0.5), uSky, 0.3), hemisphere);
    vec3 light = ambient + vec3(1.0, 0.97, 0.9) * sun * 0.55;
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

constexpr float kGlowWidth = 0.035f;  // world units of the outline shell

// The six planes of the view frustum, inward facing (a point is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all six).
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<Vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
    return planes;
}

bool SphereVisible(const std::array<Vec4, 6>& planes, const Vec3& centre, float radius) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

Vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

Renderer::~Renderer() {
    for (GpuMesh& m : _meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_program) glDeleteProgram(_program);
}

bool Renderer::Init(std::string* error) {
    if (!_ui.Init(error)) return false;
    _program = CompileProgram(kVertexShader, kFragmentShader, error);
    if (!_program) return false;
    _viewProjection = glGetUniformLocation(_program, "uViewProjection");
    _outline = glGetUniformLocation(_program, "uOutline");
    _lightDir = glGetUniformLocation(_program, "uLightDir");
    _sky = glGetUniformLocation(_program, "uSky");

    glGenBuffers(1, &_instanceBuffer);
    for (int i = 0; i < kPartMeshCount; ++i) {
        const Mesh& mesh = _catalogue.Geometry(static_cast<PartMesh>(i));
        GpuMesh& gpu = _meshes[i];
        glGenVertexArrays(1, &gpu.vao);
        glBindVertexArray(gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &gpu.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        auto attribute = [stride](GLuint index, GLint size, size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
        };
        attribute(0, 3, offsetof(Vertex, position));
        attribute(1, 3, offsetof(Vertex, normal));
        attribute(2, 4, offsetof(Vertex, color));
        attribute(3, 3, offsetof(Vertex, outline));
        for (GLuint a = 4; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
    return true;
}

void Renderer::Collect(engine::Engine& engine, size_t viewCount) {
    std::vector<std::array<Vec4, 6>> planes(viewCount);
    for (size_t v = 0; v < viewCount; ++v) {
        for (auto& pass : _views[v].buckets)
            for (auto& bucket : pass) bucket.clear();
        planes[v] = FrustumPlanes(_views[v].viewProjection);
    }
    // Lit pieces breathe: the outline's strength swings gently with time.
    const float pulse = 0.8f + 0.2f * std::sin(static_cast<float>(engine.Time().UnscaledTime()) * 4.0f);
    for (engine::Scene* scene : engine.Scenes().LoadedScenes()) {
        for (engine::MeshRenderer* r : scene->Renderers()) {
            if (r->IsDestroyPending() || !r->IsActiveAndEnabled()) continue;
            const Mat4 world = r->transform().LocalToWorld();
            const float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                                          glm::length(Vec3(world[2]))});
            if (scale <= 1e-6f) continue;  // shrunk away (a pulse at rest, a tween's start)
            const Model* model = nullptr;
            const int layer = r->gameObject().Layer();
            const std::uint32_t layerBit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
            for (size_t v = 0; v < viewCount; ++v) {
                if ((_views[v].camera->cullingMask & layerBit) == 0) continue;
                // A first test with the largest model's size spares looking up what is off screen.
                if (!SphereVisible(planes[v], Vec3(world[3]), kLargestModelRadius * scale + kGlowWidth)) continue;
                if (!model) model = _catalogue.Find(r->mesh);
                if (!model || !SphereVisible(planes[v], Vec3(world[3]), model->radius * scale + kGlowWidth)) continue;
                Buckets& buckets = _views[v].buckets;
                const Vec4 color = ToVec4(r->color);
                for (const ModelPart& part : model->parts) {
                    const Instance instance{world * part.local, color * part.tint};
                    const int mesh = static_cast<int>(part.mesh);
                    buckets[instance.tint.a < 0.999f ? kSeeThrough : kOpaque][mesh].push_back(instance);
                    if (r->glow) {
                        Vec4 glow = ToVec4(r->glowColor);
                        glow.a *= pulse;
                        buckets[kGlow][mesh].push_back({instance.model, glow});
                    }
                }
            }
        }
    }
}

void Renderer::DrawPass(const View& view, Pass pass, size_t& offset) {
    for (int i = 0; i < kPartMeshCount; ++i) {
        const std::vector<Instance>& bucket = view.buckets[pass][i];
        if (bucket.empty()) continue;
        glBindVertexArray(_meshes[i].vao);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(Instance) + column * sizeof(Vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(Instance) + offsetof(Instance, tint)));
        glDrawElementsInstanced(GL_TRIANGLES, _meshes[i].indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(bucket.size()));
        offset += bucket.size();
        ++_drawCalls;
    }
}

void Renderer::Render(engine::Engine& engine, int width, int height) {
    _drawCalls = 0;
    if (width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    engine::Camera* camera = engine::Camera::Main();
    const engine::Color sky = camera ? camera->backgroundColor : engine::Color(0.5f, 0.75f, 0.9f);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<const engine::Camera*> cameras;
    if (camera) cameras.push_back(camera);
    for (const engine::Camera* overlay : engine::Camera::Overlays()) cameras.push_back(overlay);
    if (_views.size() < cameras.size()) _views.resize(cameras.size());
    for (size_t v = 0; v < cameras.size(); ++v) {
        _views[v].camera = cameras[v];
        _views[v].viewProjection = ViewProjection(*cameras[v]);
    }
    if (!cameras.empty()) {
        Collect(engine, cameras.size());
        // All instances of the frame go up in one buffer, in the order the
        // views and their passes draw them; each draw points into it.
        _upload.clear();
        for (size_t v = 0; v < cameras.size(); ++v)
            for (auto& pass : _views[v].buckets)
                for (auto& bucket : pass) _upload.insert(_upload.end(), bucket.begin(), bucket.end());
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_upload.size() * sizeof(Instance)), _upload.data(),
                     GL_STREAM_DRAW);
        // Where each view's instances start in the buffer.
        std::vector<size_t> starts(cameras.size() + 1, 0);
        for (size_t v = 0; v < cameras.size(); ++v) {
            starts[v + 1] = starts[v];
            for (auto& pass : _views[v].buckets)
                for (auto& bucket : pass) starts[v + 1] += bucket.size();
        }
        for (size_t v = 0; v < cameras.size(); ++v) {
            if (cameras[v]->drawAfterUi) continue;
            size_t offset = starts[v];
            if (v > 0) glClear(GL_DEPTH_BUFFER_BIT);  // an overlay lies over everything drawn before it
            DrawView(_views[v], sky, offset);
        }
        _labels.clear();
        if (_labelSource) _labelSource(_labels);
        _drawCalls += _ui.Render(width, height, _labels, camera);
        // Views inside popups come over the interface.
        for (size_t v = 0; v < cameras.size(); ++v) {
            if (!cameras[v]->drawAfterUi) continue;
            size_t at = starts[v];
            glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);  // the interface drew from its own
            const engine::UiImage* image = cameras[v]->targetImage.Get();
            if (image) {
                if (!image->IsActiveAndEnabled()) continue;
                const engine::UiRect rect = image->ScreenRect();
                const GLint x = static_cast<GLint>(rect.min.x), y = static_cast<GLint>(rect.min.y);
                const GLsizei w = static_cast<GLsizei>(rect.Size().x), h = static_cast<GLsizei>(rect.Size().y);
                if (w < 1 || h < 1) continue;
                glViewport(x, y, w, h);
                glEnable(GL_SCISSOR_TEST);
                glScissor(x, y, w, h);
            }
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawView(_views[v], sky, at);
            if (image) {
                glDisable(GL_SCISSOR_TEST);
                glViewport(0, 0, width, height);
            }
        }
        return;
    }
    _labels.clear();
    if (_labelSource) _labelSource(_labels);
    _drawCalls += _ui.Render(width, height, _labels, camera);
}

// A camera shown inside an image sees with the image's shape.
engine::Mat4 Renderer::ViewProjection(const engine::Camera& camera) {
    const engine::UiImage* image = camera.drawAfterUi ? camera.targetImage.Get() : nullptr;
    const engine::Vec2 size = image ? image->ScreenRect().Size() : engine::Vec2(0, 0);
    const engine::Mat4 projection = size.x >= 1 && size.y >= 1 ? camera.ProjectionMatrix(size.x / size.y)
                                                               : camera.ProjectionMatrix();
    return projection * camera.ViewMatrix();
}

// The overlays are lit under the main camera's sky, so their tiles look like the board's.
void Renderer::DrawView(const View& view, const engine::Color& sky, size_t& offset) {
    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    const Vec3 light = glm::normalize(Vec3(0.35f, 1.0f, -0.45f));
    glUniform3f(_lightDir, light.x, light.y, light.z);
    glUniform3f(_sky, sky.r, sky.g, sky.b);

    // The world frame is left-handed on screen (yaw turns clockwise seen from
    // above), so front faces come out clockwise.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);

    glDisable(GL_BLEND);
    glUniform1f(_outline, 0);
    glCullFace(GL_BACK);
    DrawPass(view, kOpaque, offset);

    // The glow: the glowing meshes pushed out and seen from inside, behind the
    // lit surface, blended over what lies beyond.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1f(_outline, kGlowWidth);
    glCullFace(GL_FRONT);
    DrawPass(view, kGlow, offset);

    glDepthMask(GL_FALSE);
    glUniform1f(_outline, 0);
    glCullFace(GL_BACK);
    DrawPass(view, kSeeThrough, offset);

    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace platform
