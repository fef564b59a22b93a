/*
 * Draws the loaded scenes' mesh renderers with OpenGL ES, keeping instances that stand still in
 * chunks on a ground grid and gathering the ones that keep changing separately. Frame drives it:
 * Sync applies the scenes' change lists to the caches, Gather culls for each camera and lays out
 * the instance buffers, FrameDigest tells whether the picture differs from the last one, and
 * DrawView issues the draws. Gather is skipped while scenes and views stand still, so the views'
 * draw lists and the uploaded buffers must stay valid from frame to frame. Chunks, regions and
 * slots refer to one another by index, since the vectors holding them can grow and move.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstddef>
#include <limits>

#include "engine/Camera.h"
#include "engine/ColourVision.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "platform/render/Digest.h"

namespace platform {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Every face is flat: its corners share its normal and its colour (a shared
// vertex is one whose attributes are all equal). So a face is lit once, at its
// vertices, and drawn in one colour: nothing is interpolated across it, which
// spares a software rasteriser the setup and the per-pixel work of six values.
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
uniform float uGlowPulse;
uniform vec3 uLightDir;
uniform vec3 uSky;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 m = mat3(model);
    // Normals go through the inverse scale, so stretched trees keep their shading.
    vec3 inverseScale = 1.0 / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec4 world = model * vec4(aPosition, 1.0);
    if (uOutline > 0.0) {
        world.xyz += normalize(m * (aOutline * inverseScale)) * uOutline;
        vColor = vec4(aTint.rgb, aTint.a * uGlowPulse);
    } else {
        vec3 n = normalize(m * (aNormal * inverseScale));
        float sun = max(dot(n, uLightDir), 0.0);
        float hemisphere = 0.5 + 0.5 * n.y;
        vec3 ambient = mix(vec3(0.42, 0.40, 0.38), mix(vec3(0.5), uSky, 0.3), hemisphere);
        vec3 light = ambient + vec3(1.0, 0.97, 0.9) * sun * 0.55;
        vec4 color = aColor * aTint;
        vColor = vec4(color.rgb * light, color.a);
    }
    gl_Position = uViewProjection * world;
}
)";

// Alpha passes through untouched; whether it blends with what lies behind is decided by the state
// DrawView sets for the pass.
const char* kFragmentShader = R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// ForEachInstance adds this to every culling radius too, so a shell reaching past its mesh is not
// culled while part of it is in view.
constexpr float kGlowWidth = 0.035f;  // world units of the outline shell
constexpr float kChunkSize = 2.0f;  // world units of a chunk's square of ground (one or two cells)
constexpr int kRegionShift = 3;     // a region is 8 x 8 chunks
constexpr float kHeightBand = 64.0f;  // world units of height that share chunks

// The chunk and the region of a renderer of `layer` standing at p. Height
// counts in coarse bands, so that what stands far above or below the board
// (the queue's corner of the world) never shares the board's chunks: a chunk
// spanning both would be drawn, whole, by the cameras of each.
struct Cell {
    // Packed keys: layer in bits 56 to 63, height band in 48 to 55, x in 24 to 47, z in 0 to 23.
    // Because layer and band are part of the region's key too, the chunks of one region share one
    // layer.
    std::uint64_t chunk, region;
    engine::Vec2 regionCorner;  // x and z of the region's square of ground
};
// For p = (5, 10, -3) the chunk is x = floor(2.5) = 2, z = floor(-1.5) = -2 in band 0. Shifted by
// 3 the region is (0, -1), whose corner lies at (0, -16). The shift rounds towards minus infinity,
// so negative chunks fall into the region that really contains them.
Cell CellOf(int layer, const Vec3& p) {
    // The clamp comes before the cast because converting a float outside the integer's range is
    // undefined. A position that is NaN or infinite lands in cell 0.
    auto index = [](float v, float size, float limit) -> std::int64_t {
        const float c = std::floor(v / size);
        return std::isfinite(c) ? static_cast<std::int64_t>(std::clamp(c, -limit, limit)) : 0;
    };
    // Layers outside 0 to 31 share the value 0xff. LayerBit gives them 0, so no camera's mask
    // matches their regions.
    const std::uint64_t l = layer >= 0 && layer < 32 ? static_cast<std::uint64_t>(layer) : 0xffu;
    // Limiting the band to 127 either way lets its low eight bits tell the bands apart: -1 becomes
    // 0xff, 127 becomes 0x7f.
    const auto band = static_cast<std::uint64_t>(index(p.y, kHeightBand, 127.0f)) & 0xffu;
    auto key = [l, band](std::int64_t x, std::int64_t z) {
        return (l << 56) | (band << 48) | ((static_cast<std::uint64_t>(x) & 0xffffffu) << 24) |
               (static_cast<std::uint64_t>(z) & 0xffffffu);
    };
    // The limit of 8,000,000 stays below 2^23 = 8,388,608, so the 24 bits kept of each index still
    // tell negative from positive ones.
    const std::int64_t x = index(p.x, kChunkSize, 8e6f), z = index(p.z, kChunkSize, 8e6f);
    constexpr float regionSide = kChunkSize * (1 << kRegionShift);
    return {key(x, z), key(x >> kRegionShift, z >> kRegionShift),
            engine::Vec2(static_cast<float>(x >> kRegionShift) * regionSide, static_cast<float>(z >> kRegionShift) * regionSide)};
}

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// Adds the time from its making to its end to `total` (our own work, apart from the GL calls).
class Stopwatch {
public:
    // Keeps a reference, so the total has to outlive the stopwatch.
    explicit Stopwatch(double& total) : _total(total), _start(std::chrono::steady_clock::now()) {}
    ~Stopwatch() { _total += std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }
    // A copy would add the same span to the total twice, once from each destructor.
    Stopwatch(const Stopwatch&) = delete;
    Stopwatch& operator=(const Stopwatch&) = delete;

private:
    double& _total;
    std::chrono::steady_clock::time_point _start;
};

Vec4 ToVec4(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// One instance's part of a view's content: views' contents are sums of
// these, so the same instances give the same sum whether they are drawn from
// kept chunks or from the moving list, in any order.
std::uint64_t Renderer::InstanceDigest(const Keyed& keyed) {
    Digest digest;
    // The key has to name the baked mesh itself, not the form it is drawn in, or an instance would
    // count differently in a chunk and in the moving list.
    digest.AddValue(keyed.key);
    digest.AddValue(keyed.instance);
    return digest.Value();
}

namespace {

}  // namespace

// The GL context has to be current here. Entries of the mesh table that were never drawn hold zero
// names and are passed over.
Renderer::~Renderer() {
    for (GpuMesh& m : _meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    if (_keptBuffer) glDeleteBuffers(1, &_keptBuffer);
    if (_movingBuffer) glDeleteBuffers(1, &_movingBuffer);
    if (_program) glDeleteProgram(_program);
}

// Needs a current GL context. It stops at the first part that fails and returns false; what was
// created by then stays in the members, where the destructor finds it.
bool Renderer::Init(std::string* error) {
    if (!_ui.Init(error)) return false;
    _program = CompileProgram(kVertexShader, kFragmentShader, error);
    if (!_program) return false;
    _viewProjection = glGetUniformLocation(_program, "uViewProjection");
    _outline = glGetUniformLocation(_program, "uOutline");
    _lightDir = glGetUniformLocation(_program, "uLightDir");
    _sky = glGetUniformLocation(_program, "uSky");
    _glowPulse = glGetUniformLocation(_program, "uGlowPulse");

    glGenBuffers(1, &_keptBuffer);
    glGenBuffers(1, &_movingBuffer);
    return _groundAtlas.Init(error);
}

// Chunks and digests name the baked mesh, and this turns it into the mesh to draw just before use.
// kGround has no mesh, because a region in that form is drawn as one picture. Callers must take
// kNoMesh to mean that nothing is drawn.
std::uint32_t Renderer::FormMesh(Form form, std::uint32_t mesh) const {
    switch (form) {
        case Form::kFull: return mesh;
        case Form::kFar: return _catalogue.Far(mesh);
        case Form::kSparse: return _catalogue.Sparse(mesh);
        case Form::kDistant: return _catalogue.Distant(mesh);
        case Form::kGround: break;
    }
    return ModelCatalogue::kNoMesh;
}

// The lit indices come first in a mesh, and the glow pass draws all of them. With 36 indices of
// which 30 are lit, the glow costs 12 triangles and the other passes 10. DrawRange chooses its
// index count by the same rule, so the budget matches what is drawn.
size_t Renderer::TrianglesOf(Pass pass, std::uint32_t mesh) const {
    if (mesh == ModelCatalogue::kNoMesh) return 0;
    const Mesh& baked = _catalogue.Baked(mesh);
    return (pass == kGlow ? baked.indices.size() : baked.litIndexCount) / 3;
}

// A baked mesh goes to the GPU the first time something draws it.
const Renderer::GpuMesh& Renderer::Gpu(std::uint32_t id) {
    if (id >= _meshes.size()) _meshes.resize(id + 1);
    GpuMesh& gpu = _meshes[id];
    if (gpu.vao) return gpu;
    const Mesh& mesh = _catalogue.Baked(id);
    glGenVertexArrays(1, &gpu.vao);
    // The vertex array is bound before the index buffer because it records the element buffer
    // binding; DrawRange then needs to bind just the vertex array to have the indices.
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
    gpu.litIndexCount = static_cast<GLsizei>(mesh.litIndexCount);
    constexpr GLsizei stride = sizeof(Vertex);
    auto attribute = [](GLuint index, GLint size, size_t offset) { FloatAttribute(index, size, stride, offset); };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 3, offsetof(Vertex, outline));
    // Attributes 4 to 7 are the columns of the instance's matrix and 8 its tint, advancing once
    // per instance. Their pointers are left to DrawRange, since they depend on the buffer and the
    // range being drawn.
    for (GLuint a = 4; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    ++_stats.meshesUploaded;
    return gpu;
}

// Calls emit once for each piece of the model, and once more for the glow pass when the renderer
// glows. Chunk building, moving collection and ground painting all go through here, so they agree
// on what a renderer shows. Inactive and dying renderers yield nothing but keep their slot.
template <typename F> void Renderer::ForEachInstance(const Slot& slot, F&& emit) {
    const engine::MeshRenderer* r = slot.renderer;
    if (!slot.model || r->IsDestroyPending() || !r->IsActiveAndEnabled()) return;
    const Mat4 world = r->LocalToWorld();
    // The longest axis scales the radius, so the sphere still covers a stretched model. Axes of
    // length 1, 3 and 1 with a model radius of 0.5 give 1.5, plus the glow width 0.035, so 1.535.
    const float scale =
        std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    if (scale <= 1e-6f) return;  // shrunk away (a pulse at rest, a tween's start)
    const Vec3 centre(world[3]);
    const float radius = slot.model->radius * scale + kGlowWidth;
    const Vec4 color = ToVec4(r->GetColor());
    const Vec4 glow = ToVec4(r->GlowColor());
    const bool faded = color.a < kOpaqueAlpha;  // the whole model drawn see-through
    // Every piece is given the sphere of the whole model, so the pieces are culled together.
    for (const ModelPiece& piece : slot.model->pieces) {
        const Instance instance{piece.placed ? world * piece.local : world, color};
        emit(centre, radius, piece.seeThrough || faded ? kSeeThrough : kOpaque, piece.mesh, instance);
        // The glow's colour travels as the tint, because with an outline set the vertex shader
        // takes its colour from the tint and ignores the mesh's own.
        if (r->Glow()) emit(centre, radius, kGlow, piece.mesh, Instance{instance.model, glow});
    }
}

// Forgets everything derived from baked models, on the GPU and in the caches. Frame calls it
// before Sync, which then reads the scenes afresh in that same frame, so no draw sees the emptied
// state.
void Renderer::ResetModels() {
    for (GpuMesh& m : _meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    _meshes.clear();
    for (auto& cache : _caches)
        if (cache) DropCache(*cache);
    // The caches are dropped first because their slots point at models of the old catalogue, and
    // their chunks are keyed by its mesh ids.
    _catalogue = ModelCatalogue();
    // A gathering with at least one view has a signature that is not empty, so clearing this one
    // makes the next gathering lay out the kept buffer again even if the versions looked alike.
    _keptSignature.clear();
    _readScenesAgain = true;
}

// Keeps two counts true before the cache is emptied: _instancesKept is the sum over built chunks,
// and atlas slots held by the regions have to go back. A plain assignment would lose both.
void Renderer::DropCache(SceneCache& cache) {
    for (const Chunk& chunk : cache.chunks)
        if (chunk.built) _instancesKept -= chunk.instanceCount;
    for (const Region& region : cache.regions) _groundAtlas.Give(region.groundSlot);
    cache = SceneCache{};
}

// Every renderer gets a new slot number here, overwriting the renderSlot left by an earlier
// reading.
void Renderer::ReadWholeScene(SceneCache& cache, engine::Scene& scene) {
    DropCache(cache);
    cache.scene = &scene;
    for (engine::MeshRenderer* r : scene.Renderers()) AddSlot(cache, r);
}

// Takes a freed slot before growing the table. The renderer starts in a chunk, and the kMoving
// written first just means it is in no chunk until PutInChunk sets chunk and place.
void Renderer::AddSlot(SceneCache& cache, engine::MeshRenderer* renderer) {
    std::uint32_t slot;
    if (!cache.freeSlots.empty()) {
        slot = cache.freeSlots.back();
        cache.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(cache.slots.size());
        cache.slots.emplace_back();
    }
    cache.slots[slot] = Slot{renderer, _catalogue.Find(renderer->Mesh()), kMoving, 0, _frame};
    // The link back from the renderer: Sync later finds its slot through this number, and kNoSlot
    // there means it has not been added yet.
    renderer->renderSlot = slot;
    PutInChunk(cache, slot);
}

// A slot out of range or already free is ignored, so no number enters freeSlots twice and two
// renderers cannot end up sharing one slot.
void Renderer::FreeSlot(SceneCache& cache, std::uint32_t slot) {
    if (slot >= cache.slots.size() || !cache.slots[slot].renderer) return;
    // Has to come before the slot is cleared, since TakeOut reads its chunk and place.
    TakeOut(cache, slot);
    cache.slots[slot] = Slot{};
    cache.freeSlots.push_back(slot);
}

// A slot that changed once is redrawn with its chunk; one that keeps changing
// (a tween, the tile in hand, a vehicle) is collected every frame instead.
void Renderer::SlotChanged(SceneCache& cache, std::uint32_t slot) {
    if (slot >= cache.slots.size() || !cache.slots[slot].renderer) return;
    Slot& s = cache.slots[slot];
    // Looked up on every change, since the change may be a new mesh.
    s.model = _catalogue.Find(s.renderer->Mesh());
    // Compared before changedFrame is overwritten. AddSlot stamps the frame as well, so a renderer
    // that changes soon after being added already counts as one that keeps changing.
    const bool again = _frame - s.changedFrame <= kSettleFrames;
    s.changedFrame = _frame;
    // Already in the moving list: the new stamp is enough, as it puts off the return to a chunk
    // that Sync would make.
    if (s.chunk == kMoving) return;
    // Taken out even if it will land in the same chunk: the position may have crossed a cell
    // border, and the removal marks the old chunk for rebuilding.
    TakeOut(cache, slot);
    if (!again) {
        PutInChunk(cache, slot);
        return;
    }
    // TakeOut has already set the chunk to kMoving, so here place means an index into the moving
    // list.
    s.place = static_cast<std::uint32_t>(cache.moving.size());
    cache.moving.push_back(slot);
}

// Files the slot under the cell its origin stands in, creating chunk and region on first use. The
// slot must be in no list when this is called, or it would be drawn twice.
void Renderer::PutInChunk(SceneCache& cache, std::uint32_t slot) {
    Slot& s = cache.slots[slot];
    const engine::GameObject& object = s.renderer->gameObject();
    const Cell cell = CellOf(object.Layer(), Vec3(s.renderer->LocalToWorld()[3]));
    // The index offered is the one a new chunk would get. If the key is known, emplace changes
    // nothing and it->second is the existing chunk.
    auto [it, added] = cache.chunkByKey.emplace(cell.chunk, static_cast<std::uint32_t>(cache.chunks.size()));
    if (added) {
        auto [region, newRegion] = cache.regionByKey.emplace(cell.region, static_cast<std::uint32_t>(cache.regions.size()));
        if (newRegion) {
            cache.regions.emplace_back();
            // Set once, from the first object, and good for all that follow because the layer is
            // part of the region's key.
            cache.regions.back().layerBit = LayerBit(object.Layer());
            cache.regions.back().corner = cell.regionCorner;
        }
        cache.regions[region->second].chunks.push_back(it->second);
        cache.chunks.emplace_back();
        cache.chunks.back().region = region->second;
        cache.dirtyChunks.push_back(it->second);
    }
    // The reference is taken after the emplace_back above, which may have moved the chunks.
    Chunk& chunk = cache.chunks[it->second];
    s.chunk = it->second;
    s.place = static_cast<std::uint32_t>(chunk.members.size());
    chunk.members.push_back(slot);
    if (!chunk.dirty) {
        chunk.dirty = true;
        cache.dirtyChunks.push_back(it->second);
    }
}

// Removes a slot from whichever list holds it by moving the last entry into its place: taking slot
// 4 out of [4, 7, 9] leaves [9, 7], with slot 9 now at place 0. Afterwards the slot is in no list,
// so the caller must file it again or clear it.
void Renderer::TakeOut(SceneCache& cache, std::uint32_t slot) {
    Slot& s = cache.slots[slot];
    std::vector<std::uint32_t>* list = &cache.moving;
    if (s.chunk != kMoving) {
        Chunk& chunk = cache.chunks[s.chunk];
        list = &chunk.members;
        if (!chunk.dirty) {
            chunk.dirty = true;
            cache.dirtyChunks.push_back(s.chunk);
        }
    }
    // Checks that the list really has this slot at that place, so that a slot filed nowhere does
    // not evict another.
    if (s.place < list->size() && (*list)[s.place] == slot) {
        (*list)[s.place] = list->back();
        // The moved slot must learn its new place, or its own later removal would miss it. This
        // has to happen before pop_back, while back() still names it.
        cache.slots[list->back()].place = s.place;
        list->pop_back();
    }
    s.chunk = kMoving;
    s.place = 0;
}

// The bound always; the instances only for a chunk in sight (or seen last
// frame), so memory follows what is seen, not the size of the board.
void Renderer::RebuildChunk(Chunk& chunk, SceneCache& cache, bool withInstances) {
    _keyed.clear();
    // The box starts inside out, so the first sphere sets both corners.
    Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    size_t count = 0;
    chunk.triangles = {};
    for (std::uint32_t slot : chunk.members)
        ForEachInstance(cache.slots[slot],
                        [&](const Vec3& centre, float radius, Pass pass, std::uint32_t mesh, const Instance& i) {
                            if (withInstances) _keyed.push_back({Key(pass, mesh), i});
                            low = glm::min(low, centre - Vec3(radius));
                            high = glm::max(high, centre + Vec3(radius));
                            ++count;
                            // Counted for every form in advance, so CullView can price a region in
                            // any form without visiting its instances.
                            for (int f = 0; f < kMeshForms; ++f)
                                chunk.triangles[static_cast<size_t>(f)] +=
                                    static_cast<std::uint32_t>(TrianglesOf(pass, FormMesh(static_cast<Form>(f), mesh)));
                        });
    // Sorting brings equal keys together, so one bucket covers each run: keys 5, 2, 5 become
    // bucket 2 with first 0 and count 1, then bucket 5 with first 1 and count 2. The stable sort
    // keeps members' order within a bucket.
    std::stable_sort(_keyed.begin(), _keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    chunk.instances.clear();
    chunk.buckets.clear();
    chunk.content = 0;
    for (const Keyed& k : _keyed) {
        // An unsigned sum that may wrap, which keeps it independent of order. Without instances it
        // stays 0, so CullView rebuilds an unbuilt chunk before reading it.
        chunk.content += InstanceDigest(k);
        if (chunk.buckets.empty() || chunk.buckets.back().key != k.key)
            chunk.buckets.push_back({k.key, static_cast<std::uint32_t>(chunk.instances.size()), 0});
        ++chunk.buckets.back().count;
        chunk.instances.push_back(k.instance);
    }
    // Must run before instanceCount is overwritten, since it takes off the old count: a built
    // chunk going from 10 to 12 instances adds 2.
    _instancesKept += (withInstances ? count : 0) - (chunk.built ? chunk.instanceCount : 0);
    chunk.instanceCount = count;
    chunk.centre = count ? (low + high) * 0.5f : Vec3(0);
    // The sphere around the box: a box of 2 by 2 by 1 has a diagonal of 3, so the radius is 1.5.
    chunk.radius = count ? glm::length(high - low) * 0.5f : 0;
    // A number not used before. It enters the signature in CullView, so a rebuilt chunk in sight
    // makes Gather lay out the kept buffer again.
    chunk.version = _nextVersion++;
    Region& region = cache.regions[chunk.region];
    // Reads chunk.dirty, so it has to come before the flag is cleared. A rebuild just for the
    // instances leaves the ground picture as it is.
    region.groundDirty |= chunk.dirty;  // what it holds changed (not only came into sight)
    chunk.dirty = false;
    chunk.built = withInstances;
    ++_stats.chunksRebuilt;
    // The flag keeps a region from being listed twice. One listed during culling waits for the
    // next Sync.
    if (!region.boundDirty) {
        region.boundDirty = true;
        cache.dirtyRegions.push_back(chunk.region);
    }
}

// A chunk out of sight for a while gives its instances back (a few looked at
// each frame); one seen by the latest culling is in sight still.
void Renderer::ForgetUnseen(SceneCache& cache) {
    constexpr std::uint64_t kForgetFrames = 300;
    constexpr size_t kLookedAtPerFrame = 64;
    // A cursor walks round the chunks, 64 a frame, so 640 chunks are gone over in ten frames and
    // the cost does not grow with the board.
    for (size_t n = 0; n < kLookedAtPerFrame && !cache.chunks.empty(); ++n) {
        if (cache.forgetCursor >= cache.chunks.size()) cache.forgetCursor = 0;
        Chunk& chunk = cache.chunks[cache.forgetCursor++];
        // The gather test is needed because seenFrame is stamped in Gather alone: under a still
        // camera it grows old although the chunk is still on screen.
        if (!chunk.built || chunk.seenGather == _gatherFrame || _frame - chunk.seenFrame <= kForgetFrames) continue;
        // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
        // Bound, counts and triangles stay, so the chunk can still be culled and priced.
        std::vector<Instance>().swap(chunk.instances);
        std::vector<Bucket>().swap(chunk.buckets);
        chunk.built = false;
        _instancesKept -= chunk.instanceCount;
    }
    // So does a region's picture of its ground: its slot goes back to the
    // atlas, and it is painted again when next drawn so.
    for (size_t n = 0; n < kLookedAtPerFrame && !cache.regions.empty(); ++n) {
        if (cache.forgetRegionCursor >= cache.regions.size()) cache.forgetRegionCursor = 0;
        Region& region = cache.regions[cache.forgetRegionCursor++];
        if (region.groundSlot == GroundAtlas::kNoSlot || region.groundSeenGather == _gatherFrame ||
            _frame - region.groundSeenFrame <= kForgetFrames)
            continue;
        _groundAtlas.Give(region.groundSlot);
        region.groundSlot = GroundAtlas::kNoSlot;
        // Without this the region would be drawn later with no picture: CullView paints just the
        // regions marked dirty.
        region.groundDirty = true;
    }
}

// Builds on the chunks' bounds, so it must run after they have been rebuilt, as Sync does.
void Renderer::BoundRegion(Region& region, const SceneCache& cache) {
    Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    size_t count = 0;
    region.triangles = {};
    for (std::uint32_t c : region.chunks) {
        const Chunk& chunk = cache.chunks[c];
        // Emptied chunks stay in the region's list with their centre at the origin, which would
        // stretch the bound if they were counted.
        if (!chunk.instanceCount) continue;
        low = glm::min(low, chunk.centre - Vec3(chunk.radius));
        high = glm::max(high, chunk.centre + Vec3(chunk.radius));
        count += chunk.instanceCount;
        for (size_t f = 0; f < kMeshForms; ++f) region.triangles[f] += chunk.triangles[f];
    }
    region.instanceCount = count;
    region.centre = count ? (low + high) * 0.5f : Vec3(0);
    region.radius = count ? glm::length(high - low) * 0.5f : 0;
    region.boundDirty = false;
}

// Brings one cache per loaded scene up to date, in a fixed order: slots are filed, dirty chunks
// rebuilt, old instances dropped, then regions bounded. Anything it finds changed sets
// _worldChanged, which makes Frame gather again.
void Renderer::Sync(engine::Engine& engine) {
    std::vector<std::unique_ptr<SceneCache>> kept;
    for (engine::Scene* scene : engine.Scenes().LoadedScenes()) {
        std::unique_ptr<SceneCache> cache;
        for (auto& c : _caches)
            if (c && c->scene == scene) cache = std::move(c);
        if (!cache) cache = std::make_unique<SceneCache>();
        engine::MeshRendererChanges& changes = scene->RendererChanges();
        // Read before Clear empties the lists further down.
        const bool changed = !changes.changed.empty() || !changes.removed.empty();
        _worldChanged |= changed;
        // A whole reading replaces the change lists: the slot numbers they rely on belong to the
        // cache being thrown away.
        if (changes.Claim(this) || _readScenesAgain) {
            ReadWholeScene(*cache, *scene);
            _worldChanged = true;
        } else {
            // Removals first, so that renderers added in this same frame can take the freed slots.
            for (std::uint32_t slot : changes.removed) FreeSlot(*cache, slot);
            for (engine::MeshRenderer* r : changes.changed) {
                if (!r) continue;
                if (r->renderSlot == engine::MeshRenderer::kNoSlot) {
                    AddSlot(*cache, r);
                } else {
                    SlotChanged(*cache, r->renderSlot);
                }
            }
        }
        changes.Clear();
        // Those that stood still long enough go back to a chunk, in a frame
        // where something changed anyway (the same instances drawn another
        // way could read as a new picture: the moving ones are culled one by
        // one, a chunk as a whole).
        for (size_t i = changed ? cache->moving.size() : 0; i-- > 0;) {
            const std::uint32_t slot = cache->moving[i];
            if (_frame - cache->slots[slot].changedFrame <= kSettleFrames) continue;
            TakeOut(*cache, slot);
            PutInChunk(*cache, slot);
        }
        // A chunk may be listed more than once; the first rebuild clears its flag and later
        // mentions pass. Instances are collected if the latest gathering saw the chunk, and the
        // test against 0 rules out chunks never seen, whose stamp is still 0.
        for (std::uint32_t c : cache->dirtyChunks) {
            Chunk& chunk = cache->chunks[c];
            if (chunk.dirty) RebuildChunk(chunk, *cache, chunk.seenGather != 0 && chunk.seenGather == _gatherFrame);
        }
        cache->dirtyChunks.clear();
        ForgetUnseen(*cache);
        for (std::uint32_t region : cache->dirtyRegions) BoundRegion(cache->regions[region], *cache);
        cache->dirtyRegions.clear();
        kept.push_back(std::move(cache));
    }
    // Caches still in use were moved out above and left null, so what remains belongs to scenes
    // that are gone.
    for (auto& gone : _caches)  // the caches of scenes no longer loaded
        if (gone) {
            DropCache(*gone);
            _worldChanged = true;
        }
    _caches = std::move(kept);
    _readScenesAgain = false;
}

// One region's ground painted from above: the distant forms of its opaque
// pieces, in their colours.
void Renderer::PaintGround(Region& region, SceneCache& cache) {
    constexpr float regionSide = kChunkSize * (1 << kRegionShift);
    // The picture covers more than the region's square, and half of the excess goes on each side
    // so that the square sits in the middle.
    const float margin = (GroundPicture::kSideUnits - regionSide) * 0.5f;  // what overhangs the square
    GroundPicture picture(region.corner - engine::Vec2(margin));
    for (std::uint32_t c : region.chunks)
        for (std::uint32_t slot : cache.chunks[c].members)
            ForEachInstance(cache.slots[slot], [&](const Vec3&, float, Pass pass, std::uint32_t mesh, const Instance& i) {
                // Glow and see-through pieces are left out of the picture, as are meshes that have
                // no distant form.
                const std::uint32_t distant = pass == kOpaque ? _catalogue.Distant(mesh) : ModelCatalogue::kNoMesh;
                if (distant == ModelCatalogue::kNoMesh) return;
                const Mesh& baked = _catalogue.Baked(distant);
                // Walks the lit indices three at a time; the t + 2 bound keeps it from reading
                // past the end if the count is not a multiple of three.
                for (size_t t = 0; t + 2 < baked.litIndexCount; t += 3) {
                    const Vertex* v[3] = {&baked.vertices[baked.indices[t]], &baked.vertices[baked.indices[t + 1]],
                                          &baked.vertices[baked.indices[t + 2]]};
                    auto world = [&i](const Vertex* vertex) { return Vec3(i.model * Vec4(vertex->position, 1)); };
                    picture.Paint(world(v[0]), world(v[1]), world(v[2]), v[0]->color * i.tint);
                }
            });
    // An empty region takes no atlas slot. The flag is remembered, so CullView passes over it
    // without painting again until something in it changes.
    region.groundEmpty = picture.Empty();
    if (region.groundEmpty) {
        _groundAtlas.Give(region.groundSlot);
        region.groundSlot = GroundAtlas::kNoSlot;
    } else {
        if (region.groundSlot == GroundAtlas::kNoSlot) region.groundSlot = _groundAtlas.Take();
        region.ground = _groundAtlas.Upload(region.groundSlot, picture);
    }
    region.groundDirty = false;
    // The new version goes into the view's content, so a repainted ground alters the frame's
    // digest even when its slot is the same.
    region.groundVersion = _nextVersion++;
    ++_stats.groundsPainted;
}

// What keeps changing is collected for every view, each frame, in the view's form.
void Renderer::CollectMoving(size_t viewCount, const std::vector<engine::Frustum>& planes) {
    for (size_t v = 0; v < viewCount; ++v) {
        _views[v].movingInstances.clear();
        _views[v].movingTriangles = 0;
    }
    for (const auto& cache : _caches)
        for (std::uint32_t slot : cache->moving) {
            const Slot& s = cache->slots[slot];
            ++_stats.movingRenderers;
            const std::uint32_t layerBit = LayerBit(s.renderer->gameObject().Layer());
            ForEachInstance(s, [&](const Vec3& centre, float radius, Pass pass, std::uint32_t mesh, const Instance& i) {
                for (size_t v = 0; v < viewCount; ++v) {
                    View& view = _views[v];
                    // The layer mask is tested first, being cheaper than the sphere against the
                    // frustum.
                    if (!(view.camera->cullingMask & layerBit) || !planes[v].Sees(centre, radius)) continue;
                    // Counted as itself, so it reads the same drawn from a chunk.
                    view.content += InstanceDigest({Key(pass, mesh), i});
                    const std::uint32_t drawn = FormMesh(view.form, mesh);
                    // Skipped after the instance has been counted in the content, because a
                    // chunk's sum includes such instances as well.
                    if (drawn == ModelCatalogue::kNoMesh) continue;
                    view.movingInstances.push_back({Key(pass, drawn), i});
                    view.movingTriangles += TrianglesOf(pass, drawn);
                }
            });
        }
}

// Picks the regions in sight, gives each a form that fits the triangle budget, and lists their
// chunks in `visible`. `left` is what remains of the budget; this view's cost is taken off it for
// the views culled after it. It also fills the view's content, its ground squares and its part of
// the signature.
void Renderer::CullView(size_t v, const engine::Frustum& planes, size_t& left, std::vector<SeenChunk>& visible) {
    View& view = _views[v];
    const std::uint32_t mask = view.camera->cullingMask;
    const Vec3 eye = view.camera->transform().Position();
    const Vec3 forward = view.camera->transform().Forward();
    struct Seen {
        SceneCache* cache;
        Region* region;
        bool partly;
        Form form;
        float depth;
        std::array<size_t, kMeshForms + 1> triangles;
    };
    std::vector<Seen> seen;
    size_t total = 0;
    // Regions first: one wholly in sight needs no test of its chunks, one out of sight costs one test.
    for (const auto& cache : _caches)
        for (Region& region : cache->regions) {
            if (!region.instanceCount || (mask & region.layerBit) == 0) continue;
            const engine::Frustum::Sight sight = planes.Test(region.centre, region.radius);
            if (sight == engine::Frustum::Sight::Outside) continue;
            Seen s{cache.get(), &region, sight == engine::Frustum::Sight::Partly, view.form,
                   glm::dot(region.centre - eye, forward), {}};
            // Seen small enough, only its ground is drawn, as its picture.
            const float pixels = view.pixelsAtUnitDepth > 0
                                     ? view.pixelsAtUnitDepth / std::max(s.depth, view.camera->nearClip)
                                     : view.pixelsPerUnit;
            // With 450 pixels at unit depth, a region 30 units ahead shows 450 / 30 = 15 pixels to
            // the unit, and becomes a picture if the threshold is above 15. Holding the depth to
            // at least the near plane avoids a zero or negative divisor for regions centred beside
            // or behind the eye.
            if (pixels < groundPixelsPerUnit) s.form = Form::kGround;
            for (size_t f = 0; f < kMeshForms; ++f) s.triangles[f] = region.triangles[f];
            // At the edge of the view the region is priced by the chunks that will be drawn, not
            // by its whole.
            if (s.partly) {
                s.triangles = {};
                for (std::uint32_t c : region.chunks) {
                    const Chunk& chunk = cache->chunks[c];
                    if (!chunk.instanceCount || !planes.Sees(chunk.centre, chunk.radius)) continue;
                    for (size_t f = 0; f < kMeshForms; ++f) s.triangles[f] += chunk.triangles[f];
                }
            }
            // A ground picture is a square, so two triangles. The entry after the mesh forms is
            // its price, which relies on kGround being numbered kMeshForms.
            s.triangles[kMeshForms] = 2;
            total += s.triangles[static_cast<size_t>(s.form)];
            seen.push_back(s);
        }
    // Over the budget: the farthest regions step down a form each round, until it fits.
    if (total > left) {
        std::vector<size_t> farFirst(seen.size());
        for (size_t i = 0; i < seen.size(); ++i) farFirst[i] = i;
        // Sorts indices and leaves `seen` in its order, which the signature depends on.
        std::stable_sort(farFirst.begin(), farFirst.end(), [&seen](size_t a, size_t b) { return seen[a].depth > seen[b].depth; });
        for (bool stepped = true; stepped && total > left;) {
            stepped = false;
            for (size_t i = 0; i < farFirst.size() && total > left; ++i) {
                Seen& s = seen[farFirst[i]];
                if (s.form == Form::kGround) continue;
                total -= s.triangles[static_cast<size_t>(s.form)];
                // Relies on the forms being numbered from the finest to the coarsest, with kGround
                // last.
                s.form = static_cast<Form>(static_cast<int>(s.form) + 1);
                total += s.triangles[static_cast<size_t>(s.form)];
                stepped = true;
            }
        }
    }
    // Held at zero, since even the coarsest forms may cost more than what was left.
    left -= std::min(left, total);
    std::vector<GroundAtlas::Square> ground;
    for (Seen& s : seen) {
        Region& region = *s.region;
        _stats.regionsStepped += s.form != view.form;
        if (s.form == Form::kGround) {
            if (region.groundDirty) PaintGround(region, *s.cache);
            region.groundSeenFrame = _frame;
            region.groundSeenGather = _gatherFrame;
            if (region.groundEmpty) continue;
            Digest digest;
            digest.AddValue(region.groundVersion);
            view.content += digest.Value();
            ground.push_back(region.ground);
            continue;
        }
        for (std::uint32_t c : region.chunks) {
            Chunk& chunk = s.cache->chunks[c];
            if (!chunk.instanceCount || (s.partly && !planes.Sees(chunk.centre, chunk.radius))) continue;
            // Has to come before content and version are read below; both are set by the rebuild.
            if (!chunk.built) RebuildChunk(chunk, *s.cache, true);  // came into sight
            chunk.seenFrame = _frame;
            chunk.seenGather = _gatherFrame;
            if (s.form == view.form) {
                view.content += chunk.content;  // as its instances would count drawn from the moving list
            } else {
                Digest digest;
                digest.AddValue(chunk.content);
                digest.AddValue(s.form);
                view.content += digest.Value();
            }
            // Keeps a pointer to the chunk. That holds through Gather, because chunks are added
            // during Sync alone.
            visible.push_back({&chunk, s.form});
            // Two bits hold the form, enough as kGround has been handled above: version 5 in the
            // form numbered 2 gives 22.
            _signature.push_back(chunk.version << 2 | static_cast<std::uint64_t>(s.form));
        }
    }
    // Sorted by slot, so the comparison with the last squares does not depend on the order the
    // regions were met in.
    std::sort(ground.begin(), ground.end(),
              [](const GroundAtlas::Square& a, const GroundAtlas::Square& b) { return a.slot < b.slot; });
    auto same = [](const GroundAtlas::Square& a, const GroundAtlas::Square& b) {
        return a.slot == b.slot && a.place == b.place && a.texel == b.texel;
    };
    // Added to the flag rather than assigned: a frame may gather without drawing, and the change
    // must wait until DrawView sends the squares and clears it.
    view.groundChanged |= ground.size() != view.ground.size() ||
                          !std::equal(ground.begin(), ground.end(), view.ground.begin(), same);
    view.ground.swap(ground);
    _stats.chunksDrawn += visible.size();
}

// Makes the draw lists of the first viewCount views and uploads the instances they need. The
// views' cameras, matrices and forms must have been set before.
void Renderer::Gather(size_t viewCount) {
    // Raised before culling, so that the stamps given to chunks and regions mean seen by this
    // gathering.
    ++_gatherFrame;
    for (size_t v = 0; v < viewCount; ++v) _views[v].content = 0;
    std::vector<engine::Frustum> planes(viewCount);
    std::vector<std::vector<SeenChunk>> visible(viewCount);
    {
        Stopwatch own(_stats.ownSeconds);
        for (size_t v = 0; v < viewCount; ++v) planes[v] = engine::Frustum::Of(_views[v].viewProjection);
        CollectMoving(viewCount, planes);
        // A budget of 0 means no limit.
        size_t left = triangleBudget ? triangleBudget : std::numeric_limits<size_t>::max();
        // Moving instances are paid for first because their form is fixed by the view; only
        // regions can step down.
        for (size_t v = 0; v < viewCount; ++v) left -= std::min(left, _views[v].movingTriangles);
        // The overlays (a few tiles each) take theirs first; the board's view what is left.
        _signature.clear();
        for (size_t v = viewCount; v-- > 0;) {
            // Without a marker, a chunk passing from one view to the next could leave the list of
            // numbers unchanged.
            _signature.push_back(~static_cast<std::uint64_t>(v));  // where a view begins
            CullView(v, planes[v], left, visible[v]);
        }
    }
    // The kept buffer is made again only when what the views see changed
    // (a chunk rebuilt, or one coming into or out of sight, or drawn in another form).
    if (_signature != _keptSignature) {
        {
            Stopwatch own(_stats.ownSeconds);
            // Grouped by pass and drawn mesh across the chunks in sight: one draw per group.
            _keptUpload.clear();
            // A counting sort over pass and mesh. With 10 baked meshes, pass 2 and mesh 3 have the
            // index 23. The extra index at the end collects what has no mesh in its form.
            const size_t keys = kPassCount * _catalogue.BakedCount();
            auto dense = [this, keys](std::uint32_t key, Form form) {
                const std::uint32_t drawn = FormMesh(form, MeshOf(key));
                return drawn == ModelCatalogue::kNoMesh ? keys : PassOf(key) * _catalogue.BakedCount() + drawn;
            };
            for (size_t v = 0; v < viewCount; ++v) {
                _keyOffsets.assign(keys + 1, 0);
                for (const SeenChunk& seen : visible[v])
                    for (const Bucket& b : seen.chunk->buckets) _keyOffsets[dense(b.key, seen.form)] += b.count;
                std::vector<Draw>& draws = _views[v].kept;
                draws.clear();
                size_t first = _keptUpload.size();
                // Turns counts into starting places: counts 2, 0, 3 with 10 instances already
                // written start at 10 and 12 and end at 15. Going upwards leaves the draws ordered
                // by pass, then mesh, as DrawPass needs.
                for (size_t d = 0; d < keys; ++d) {
                    if (!_keyOffsets[d]) continue;
                    const auto pass = static_cast<Pass>(d / _catalogue.BakedCount());
                    const auto mesh = static_cast<std::uint32_t>(d % _catalogue.BakedCount());
                    draws.push_back({Key(pass, mesh), Range{first, _keyOffsets[d]}});
                    const size_t count = _keyOffsets[d];
                    // From here on the cell is the write position for its group, no longer a
                    // count.
                    _keyOffsets[d] = first;
                    first += count;
                }
                _keptUpload.resize(first);
                for (const SeenChunk& seen : visible[v])
                    for (const Bucket& b : seen.chunk->buckets) {
                        const size_t d = dense(b.key, seen.form);
                        if (d == keys) continue;  // nothing of it is drawn in this form
                        size_t& at = _keyOffsets[d];
                        std::copy_n(seen.chunk->instances.begin() + b.first, b.count,
                                    _keptUpload.begin() + static_cast<std::ptrdiff_t>(at));
                        at += b.count;
                    }
            }
            _keptSignature = _signature;
            ++_stats.keptUploads;
            // Tells Unroll that the written-out triangles of the kept draws are out of date.
            ++_keptLayout;
        }
        if (!_unrolled) {
            glBindBuffer(GL_ARRAY_BUFFER, _keptBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_keptUpload.size() * sizeof(Instance)),
                         _keptUpload.data(), GL_STATIC_DRAW);
        }
        _stats.instancesUploaded += _keptUpload.size();
    }
    {
        Stopwatch own(_stats.ownSeconds);
        // The moving instances of all views share one buffer, each view's part following the last,
        // and a draw's range counts from the start of that buffer.
        _movingUpload.clear();
        for (size_t v = 0; v < viewCount; ++v) {
            std::vector<Keyed>& moving = _views[v].movingInstances;
            std::stable_sort(moving.begin(), moving.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
            std::vector<Draw>& draws = _views[v].moving;
            draws.clear();
            for (const Keyed& k : moving) {
                // A new draw begins wherever the key changes, which works because the list has
                // just been sorted.
                if (draws.empty() || draws.back().key != k.key) draws.push_back({k.key, Range{_movingUpload.size(), 0}});
                ++draws.back().range.count;
                _movingUpload.push_back(k.instance);
            }
        }
    }
    if (!_movingUpload.empty() && !_unrolled) {
        glBindBuffer(GL_ARRAY_BUFFER, _movingBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_movingUpload.size() * sizeof(Instance)),
                     _movingUpload.data(), GL_STREAM_DRAW);
        _stats.instancesUploaded += _movingUpload.size();
    }
}

// Draws one range of instances of one mesh, either by instancing or from triangles written out by
// Unroll. The caller sets program, culling and blending.
void Renderer::DrawRange(std::uint32_t key, GLuint buffer, const Range& range) {
    if (range.count == 0) return;
    const std::uint32_t mesh = MeshOf(key);  // already the form the view draws
    if (mesh == ModelCatalogue::kNoMesh) return;  // nothing of it is seen from so far
    size_t indexCount = 0;
    if (_unrolled) {
        const bool kept = buffer == _keptBuffer;
        const auto& ranges = kept ? _keptUnrolledRanges : _movingUnrolledRanges;
        // The first instance identifies a range, since no two filled ranges of a buffer start at
        // the same place.
        const auto found = ranges.find(range.first);
        if (found == ranges.end()) return;
        (kept ? _keptUnrolled : _movingUnrolled).Draw(found->second);
        // The unrolled range holds the indices of all its instances; dividing gives those of one,
        // so the count below is right on both paths.
        indexCount = found->second.count / range.count;
    } else {
        const GpuMesh& gpu = Gpu(mesh);
        glBindVertexArray(gpu.vao);
        // glVertexAttribPointer records the buffer bound at that moment, so this has to come
        // first.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        // OpenGL ES 3.0 cannot start an instanced draw at a given instance, so the pointers are
        // moved instead: if an instance takes 80 bytes, one starting at 100 begins at byte 8000.
        const size_t base = range.first * sizeof(Instance);
        for (GLuint column = 0; column < 4; ++column)
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
        indexCount = static_cast<size_t>(PassOf(key) == kGlow ? gpu.indexCount : gpu.litIndexCount);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(range.count));
    }
    _stats.instancesDrawn += range.count;
    _stats.trianglesDrawn += indexCount / 3 * range.count;
    ++_stats.worldDraws;
    ++_drawCalls;
}

// The views' draws written out as triangles: the kept ones again when the
// kept buffer was laid out again, the moving ones after every culling.
void Renderer::Unroll(size_t viewCount) {
    // The pointer to member picks which of a view's two draw lists to write out, so kept and
    // moving draws share the code.
    auto write = [&](std::vector<Draw> View::*draws, const std::vector<Instance>& instances, UnrolledDraws& out,
                     std::unordered_map<size_t, UnrolledDraws::Range>& ranges) {
        out.Clear();
        ranges.clear();
        for (size_t v = 0; v < viewCount; ++v)
            for (const Draw& draw : _views[v].*draws) {
                const std::uint32_t id = MeshOf(draw.key);
                if (id == ModelCatalogue::kNoMesh || draw.range.count == 0) continue;
                const Mesh& mesh = _catalogue.Baked(id);
                const size_t indexCount = PassOf(draw.key) == kGlow ? mesh.indices.size() : mesh.litIndexCount;
                const size_t first = out.IndexCount();
                for (size_t i = draw.range.first; i < draw.range.first + draw.range.count; ++i)
                    out.Add(mesh, indexCount, instances[i].model, instances[i].tint);
                ranges[draw.range.first] = {first, out.IndexCount() - first};
            }
        out.Upload();
    };
    // Counters are compared rather than a flag cleared, so a layout made in a frame that was then
    // not drawn is still picked up by the next one drawn.
    if (_keptLayout != _unrolledKeptLayout) {
        write(&View::kept, _keptUpload, _keptUnrolled, _keptUnrolledRanges);
        _unrolledKeptLayout = _keptLayout;
    }
    if (_gatherFrame != _unrolledGather) {
        write(&View::moving, _movingUpload, _movingUnrolled, _movingUnrolledRanges);
        _unrolledGather = _gatherFrame;
    }
}

// The kept and the moving draws of one pass, merged in key order (so a mesh's
// moving instances follow its kept ones, as blending expects).
void Renderer::DrawPass(const View& view, Pass pass) {
    auto kept = view.kept.begin(), moving = view.moving.begin();
    auto skip = [pass](auto& it, auto end) {
        while (it != end && PassOf(it->key) < pass) ++it;
    };
    skip(kept, view.kept.end());
    skip(moving, view.moving.end());
    auto inPass = [pass](auto it, auto end) { return it != end && PassOf(it->key) == pass; };
    while (inPass(kept, view.kept.end()) || inPass(moving, view.moving.end())) {
        if (inPass(kept, view.kept.end()) && (!inPass(moving, view.moving.end()) || kept->key <= moving->key)) {
            DrawRange(kept->key, _keptBuffer, kept->range);
            ++kept;
        } else {
            DrawRange(moving->key, _movingBuffer, moving->range);
            ++moving;
        }
    }
}

void Renderer::Render(engine::Engine& engine, int width, int height) { Frame(engine, width, height, false); }

// Returns false without drawing when the frame's digest equals the last one's, and also when the
// size is empty.
bool Renderer::RenderIfChanged(engine::Engine& engine, int width, int height) {
    return Frame(engine, width, height, true);
}

// Runs one frame and returns whether it was drawn. The caches, the views and the interface are
// brought up to date before the digest is compared, so even a frame that is not drawn takes in the
// scenes' changes.
bool Renderer::Frame(engine::Engine& engine, int width, int height, bool onlyIfChanged) {
    _drawCalls = 0;
    _stats = RenderStats{};
    if (width <= 0 || height <= 0) return false;
    ++_frame;
    // Lit pieces breathe: the outline's strength swings gently with ambient
    // motion's clock, and stands when ambient motion does.
    _pulse = 0.8f + 0.2f * std::sin(static_cast<float>(engine.Ambient().Time()) * 4.0f);
    if (_colourGeneration != engine::ColourVision::Generation()) {
        _colourGeneration = engine::ColourVision::Generation();
        ResetModels();
    }
    {
        Stopwatch own(_stats.ownSeconds);
        Sync(engine);
    }
    engine::Camera* camera = engine::Camera::Main();
    const engine::Color sky = camera ? camera->backgroundColor : engine::Color(0.5f, 0.75f, 0.9f);

    std::vector<const engine::Camera*> cameras;
    if (camera) cameras.push_back(camera);
    for (const engine::Camera* overlay : engine::Camera::Overlays()) cameras.push_back(overlay);
    // Grows but does not shrink, so later loops must go by the number of cameras and not by the
    // size of _views.
    if (_views.size() < cameras.size()) _views.resize(cameras.size());
    bool sameViews = cameras.size() == _gatheredViews && triangleBudget == _gatheredBudget &&
                     groundPixelsPerUnit == _gatheredGroundPixels;
    _gatheredBudget = triangleBudget;
    _gatheredGroundPixels = groundPixelsPerUnit;
    for (size_t v = 0; v < cameras.size(); ++v) {
        const engine::Mat4 viewProjection = cameras[v]->ShownViewProjection();
        // A view shown in an interface image is measured by that image's height, so a small popup
        // gets the form its size calls for.
        const float viewHeight = cameras[v]->drawAfterUi && cameras[v]->targetImage.Get() ? cameras[v]->ShownHeight()
                                                                                           : static_cast<float>(height);
        const float pixelsPerUnit = cameras[v]->PixelsPerUnit(viewHeight);
        _views[v].pixelsPerUnit = pixelsPerUnit;
        // A view 900 pixels high with a field of view of 90 degrees gives 900 / (2 * tan 45) = 450
        // pixels per unit at depth 1. The 0 for an orthographic camera sends CullView to
        // pixelsPerUnit, which holds at any depth.
        _views[v].pixelsAtUnitDepth = cameras[v]->orthographic
                                          ? 0.0f
                                          : viewHeight / (2.0f * std::tan(glm::radians(cameras[v]->fieldOfView) * 0.5f));
        const Form form = pixelsPerUnit < distantPixelsPerUnit ? Form::kDistant
                          : pixelsPerUnit < farPixelsPerUnit   ? Form::kFar
                                                               : Form::kFull;
        // Compared with last frame's values before they are overwritten just below.
        sameViews &= _views[v].camera == cameras[v] && _views[v].viewProjection == viewProjection && _views[v].form == form;
        _views[v].camera = cameras[v];
        _views[v].viewProjection = viewProjection;
        _views[v].form = form;
    }
    // Nothing in the scenes changed and the views stand: what they see is what they saw.
    if (_worldChanged || !sameViews) Gather(cameras.size());
    _gatheredViews = cameras.size();
    _worldChanged = false;
    _stats.instancesKept = _instancesKept;
    _stats.groundSlots = _groundAtlas.SlotsTaken();
    _stats.groundPages = _groundAtlas.Pages();
    {
        Stopwatch own(_stats.ownSeconds);
        // Labels and interface are built each frame, even when the world stands still, since they
        // can change without it.
        _labels.clear();
        if (_labelSource) _labelSource(_labels);
        _ui.Build(width, height, _labels, camera);
        // Needs the gathered content and the built interface, so it comes after both.
        const std::uint64_t digest = FrameDigest(cameras.size(), width, height, sky);
        const bool same = _shown && digest == _shownDigest;
        _shownDigest = digest;
        _shown = true;
        // Leaves before any of the frame's drawing, so what was drawn last remains the current
        // picture.
        if (onlyIfChanged && same) return false;
        // Put after the early return, so an unchanged frame does not pay for writing out
        // triangles.
        if (_unrolled) Unroll(cameras.size());
    }
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear leaves the depth buffer alone while depth writing is off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (size_t v = 0; v < cameras.size(); ++v) {
        if (cameras[v]->drawAfterUi) continue;
        if (v > 0) glClear(GL_DEPTH_BUFFER_BIT);  // an overlay lies over everything drawn before it
        DrawView(_views[v], sky);
    }
    _drawCalls += _ui.Draw();
    // Views inside popups come over the interface.
    for (size_t v = 0; v < cameras.size(); ++v) {
        if (!cameras[v]->drawAfterUi) continue;
        const engine::UiImage* image = cameras[v]->targetImage.Get();
        if (image) {
            // A popup's view goes with its image; a camera that draws after the interface without
            // an image uses the whole screen.
            if (!image->IsActiveAndEnabled()) continue;
            const engine::UiRect rect = image->ScreenRect();
            const GLint x = static_cast<GLint>(rect.min.x), y = static_cast<GLint>(rect.min.y);
            const GLsizei w = static_cast<GLsizei>(rect.Size().x), h = static_cast<GLsizei>(rect.Size().y);
            if (w < 1 || h < 1) continue;
            glViewport(x, y, w, h);
            // The viewport does not limit glClear, the scissor does: without it the clear below
            // would wipe the depth of the whole screen.
            glEnable(GL_SCISSOR_TEST);
            glScissor(x, y, w, h);
        }
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawView(_views[v], sky);
        if (image) {
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, width, height);
        }
    }
    return true;
}

// Everything the frame's picture follows from: the screen, the sky, each
// view (its matrix, its form, where a popup shows it, the instances it sees),
// the glow's strength while some glow is drawn, and the interface's batch.
std::uint64_t Renderer::FrameDigest(size_t viewCount, int width, int height, const engine::Color& sky) const {
    Digest digest;
    digest.AddValue(width);
    digest.AddValue(height);
    digest.AddValue(sky);
    // The pulse moves with time, so it is counted only while a glow is drawn; otherwise a still
    // picture would seem new in each frame.
    bool glowing = false;
    for (size_t v = 0; v < viewCount; ++v) {
        const View& view = _views[v];
        digest.AddValue(view.viewProjection);
        digest.AddValue(view.form);
        const engine::UiImage* image = view.camera->drawAfterUi ? view.camera->targetImage.Get() : nullptr;
        const bool shown = image && image->IsActiveAndEnabled();
        // The flag is hashed even when false, so hiding a popup changes the digest.
        digest.AddValue(shown);
        if (shown) digest.AddValue(image->ScreenRect());
        // What is drawn, however it is split between kept chunks and the moving list.
        digest.AddValue(view.content);
        for (const std::vector<Draw>* draws : {&view.kept, &view.moving})
            for (const Draw& draw : *draws) glowing |= PassOf(draw.key) == kGlow;
    }
    if (glowing) digest.AddValue(_pulse);
    _ui.AddTo(digest);
    return digest.Value();
}

// The overlays are lit under the main camera's sky, so their tiles look like the board's.
void Renderer::DrawView(View& view, const engine::Color& sky) {
    // Points from the surface towards the light, as the shader's dot product with the normal
    // expects.
    const Vec3 light = glm::normalize(Vec3(0.35f, 1.0f, -0.45f));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // The squares go to the GPU when they changed or another view's were sent since.
    const auto index = static_cast<size_t>(&view - _views.data());
    const bool send = view.groundChanged || _groundSentView != index;
    const size_t groundTriangles =
        _groundAtlas.Draw(view.ground, send, view.viewProjection, light, Vec3(sky.r, sky.g, sky.b), &_drawCalls);
    if (send && !view.ground.empty()) _groundSentView = index;
    view.groundChanged = false;
    _stats.trianglesDrawn += groundTriangles;
    _stats.groundSquares += view.ground.size();
    _stats.worldDraws += groundTriangles ? 1 : 0;

    // glUniform calls act on the program in use, so this comes before them and after the atlas has
    // drawn.
    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUniform3f(_lightDir, light.x, light.y, light.z);
    glUniform3f(_sky, sky.r, sky.g, sky.b);
    glUniform1f(_glowPulse, _pulse);

    // The world frame is left-handed on screen (yaw turns clockwise seen from
    // above), so front faces come out clockwise.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);

    glDisable(GL_BLEND);
    // Zero selects the lit branch of the vertex shader; the glow pass below sets a width to select
    // the other.
    glUniform1f(_outline, 0);
    glCullFace(GL_BACK);
    DrawPass(view, kOpaque);

    // The glow: the glowing meshes pushed out and seen from inside, behind the
    // lit surface, blended over what lies beyond.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1f(_outline, kGlowWidth);
    glCullFace(GL_FRONT);
    DrawPass(view, kGlow);

    // See-through pieces are tested against depth but do not write it, so one does not hide
    // another behind it that is drawn later.
    glDepthMask(GL_FALSE);
    glUniform1f(_outline, 0);
    glCullFace(GL_BACK);
    DrawPass(view, kSeeThrough);

    // Restored because a later view clears the depth buffer, which needs depth writing on.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Leaves no mesh's vertex array bound, so that an element buffer bound by later code does not
    // replace that mesh's indices.
    glBindVertexArray(0);
}

}  // namespace platform
