#pragma once
// Draws the loaded scenes through the main camera: every active mesh renderer,
// instanced per baked mesh of its model, with depth, soft lighting and the glow outline
// (what it keeps between frames: see Renderer::Slot and docs/architecture.md);
// then what each overlay camera sees, over it on a cleared depth; then the UI
// on top. Needs a current OpenGL ES 3.0 context.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/MathUtil.h"
#include "platform/render/Gl.h"
#include "platform/render/GroundAtlas.h"
#include "platform/render/ModelCatalogue.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/UnrolledDraws.h"

namespace engine {
class Camera;
struct Frustum;
class Engine;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace platform {

// What one frame cost and did, for the benchmarks and the picture tests.
struct RenderStats {
    double ownSeconds = 0;       // our own work: keeping the instance lists, culling, labels, the UI's batch
    size_t instancesDrawn = 0;
    size_t trianglesDrawn = 0;  // every pass's, what the driver's vertex and triangle work follows
    size_t instancesUploaded = 0;  // of the kept lists (0 when what is seen did not change) and the moving ones
    size_t movingRenderers = 0;    // collected one by one this frame
    size_t chunksDrawn = 0;
    size_t keptUploads = 0;  // times the kept buffer was made again
    size_t instancesKept = 0;  // in the chunks' lists (chunks out of sight a while keep none)
    size_t chunksRebuilt = 0;
    size_t worldDraws = 0;     // draw calls of the scenes (one per pass and baked mesh seen, kept and moving)
    size_t meshesUploaded = 0;  // baked meshes sent to the GPU this frame (each once, on first use)
    size_t regionsStepped = 0;  // regions drawn plainer than their view's form, to keep within the budget
    size_t groundSquares = 0;   // regions drawn as pictures of their ground
    size_t groundsPainted = 0;
    size_t groundSlots = 0;  // of the atlas holding a picture (regions not drawn so a while hold none)
    size_t groundPages = 0;  // the atlas's textures
};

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
    // The same, only when the picture would differ from the one drawn last
    // (something moved, changed, came into or left sight; the screen, a view
    // or the interface changed): true when it drew.
    bool RenderIfChanged(engine::Engine& engine, int width, int height);
    int DrawCalls() const { return _drawCalls; }
    const RenderStats& Stats() const { return _stats; }

    // Where the frame's world labels come from (the app knows the game's
    // score labels; the platform does not).
    using WorldLabelSource = std::function<void(std::vector<WorldLabel>& out)>;
    void SetWorldLabelSource(WorldLabelSource source) { _labelSource = std::move(source); }

    // A renderer that changed again within this many frames is collected
    // every frame until it has stood still as long.
    static constexpr std::uint64_t kSettleFrames = 30;
    // Where a view sees fewer pixels than this to a world unit, it draws the
    // far forms of the meshes (a tile some 60 pixels across or less: the board
    // zoomed out over a large landscape; over a board of usual size a unit
    // is 45 pixels or more). 0 draws every view in full.
    float farPixelsPerUnit = 30.0f;
    // Where a view sees fewer pixels than this to a world unit, it draws the
    // distant forms: only what lies flat on the ground (a tile a dozen pixels
    // across or less, its trees and houses a pixel or two: a large board
    // wholly in view). 0 never does.
    float distantPixelsPerUnit = 6.0f;
    // Triangles a frame may draw. Where the views would draw more, regions of
    // the board step down to plainer forms, the farthest first: the far
    // forms, the sparse ones (ModelCatalogue::Sparse), the distant ones, then
    // a picture of their ground (two triangles a region). A view of a usual board, or close up, stays within it and
    // is drawn in its own form. 0 draws every view in its own form.
    size_t triangleBudget = 60000;
    // A region that a view sees at fewer pixels than this to a world unit (a
    // tile three or four pixels across) is drawn as the picture of its ground,
    // whatever the budget. 0 never does.
    float groundPixelsPerUnit = 2.0f;
    // Draws the instances written out as triangles (see UnrolledDraws), for a
    // software rasteriser; the picture is the same.
    void UnrollInstances(bool on) { _unrolled = on; }

private:
    struct Instance {
        engine::Mat4 model;
        engine::Vec4 tint;
    };
    enum Pass { kOpaque, kGlow, kSeeThrough, kPassCount };
    // Plainer forms in this order; a region of the board may be drawn plainer than its view.
    enum class Form { kFull, kFar, kSparse, kDistant, kGround };
    static constexpr int kMeshForms = 4;  // the forms drawn from the catalogue's meshes
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0, litIndexCount = 0;
    };
    // Instances of one pass and one baked mesh lie together, in this key's order.
    static std::uint32_t Key(Pass pass, std::uint32_t mesh) { return static_cast<std::uint32_t>(pass) << 24 | mesh; }
    static Pass PassOf(std::uint32_t key) { return static_cast<Pass>(key >> 24); }
    static std::uint32_t MeshOf(std::uint32_t key) { return key & 0xffffffu; }
    struct Bucket {
        std::uint32_t key = 0;
        std::uint32_t first = 0, count = 0;  // into the chunk's instances
    };
    struct Keyed {
        std::uint32_t key;
        Instance instance;
    };

    // The instance data of the board is kept between frames. A scene's mesh
    // renderers each have a slot; a slot is drawn from a chunk (renderers of
    // one layer standing in one square of the ground, their instances kept
    // together and rebuilt only when one of them changes) or, while it keeps
    // changing, from the moving list, collected every frame.
    static constexpr std::uint32_t kMoving = 0xffffffffu;
    struct Slot {
        engine::MeshRenderer* renderer = nullptr;  // null while free
        const Model* model = nullptr;
        std::uint32_t chunk = kMoving;
        std::uint32_t place = 0;  // index in the chunk's members or in the moving list
        std::uint64_t changedFrame = 0;
    };
    struct Chunk {
        std::uint32_t region = 0;
        std::vector<std::uint32_t> members;  // slots
        // Its instances grouped by key; a chunk sees a handful of the meshes.
        std::vector<Instance> instances;
        std::vector<Bucket> buckets;
        size_t instanceCount = 0;
        engine::Vec3 centre{0, 0, 0};
        float radius = 0;  // bounding sphere of its instances
        std::uint64_t version = 0;  // new with every rebuild
        std::uint64_t content = 0;  // the sum of its instances' digests
        std::uint64_t seenFrame = 0;
        std::uint64_t seenGather = 0;  // the culling that last saw it
        std::array<std::uint32_t, kMeshForms> triangles{};  // drawn in each form
        bool dirty = true;
        bool built = false;  // its instances are kept (it was in sight lately)
    };
    // Chunks of one layer near each other, culled together first.
    struct Region {
        std::uint32_t layerBit = 0;
        std::vector<std::uint32_t> chunks;
        size_t instanceCount = 0;
        engine::Vec3 centre{0, 0, 0};
        float radius = 0;  // around its chunks' spheres
        std::array<std::uint64_t, kMeshForms> triangles{};
        engine::Vec2 corner{0, 0};  // of its square of ground (x, z)
        bool boundDirty = false;
        // The picture of its ground, painted when first drawn so and again
        // after a change, or when drawn so again after its slot was let go
        // (not drawn so for a while). An empty picture holds no slot.
        std::uint32_t groundSlot = GroundAtlas::kNoSlot;
        GroundAtlas::Square ground{};
        bool groundEmpty = true;
        bool groundDirty = true;
        std::uint64_t groundVersion = 0;
        std::uint64_t groundSeenFrame = 0;
        std::uint64_t groundSeenGather = 0;  // the culling that last drew it as its picture
    };
    struct SceneCache {
        const engine::Scene* scene = nullptr;
        std::vector<Slot> slots;
        std::vector<std::uint32_t> freeSlots;
        std::vector<Chunk> chunks;
        std::unordered_map<std::uint64_t, std::uint32_t> chunkByKey;
        std::vector<Region> regions;
        std::unordered_map<std::uint64_t, std::uint32_t> regionByKey;
        std::vector<std::uint32_t> dirtyRegions;
        std::vector<std::uint32_t> moving;
        std::vector<std::uint32_t> dirtyChunks;
        size_t forgetCursor = 0;
        size_t forgetRegionCursor = 0;
    };
    struct Range {
        size_t first = 0, count = 0;
    };
    struct Draw {
        std::uint32_t key = 0;
        Range range;
    };
    // One camera's view of the frame.
    struct View {
        const engine::Camera* camera = nullptr;
        engine::Mat4 viewProjection{1};
        std::vector<Draw> kept, moving;  // ranges of the kept buffer and the moving buffer, in key order
        std::vector<Keyed> movingInstances;
        std::vector<GroundAtlas::Square> ground;  // regions drawn as pictures, in slot order
        bool groundChanged = true;  // the squares differ from those last sent to the GPU
        size_t movingTriangles = 0;
        Form form = Form::kFull;  // which of the catalogue's forms it draws
        float pixelsPerUnit = 0;  // on the ground at the middle of the view
        float pixelsAtUnitDepth = 0;  // a unit's pixels one unit in front of the eye; 0 when orthographic
        std::uint64_t content = 0;  // the sum of the digests of the instances it sees
    };

    // Brings the kept lists up to date with the scenes' changes.
    void Sync(engine::Engine& engine);
    void ReadWholeScene(SceneCache& cache, engine::Scene& scene);
    void AddSlot(SceneCache& cache, engine::MeshRenderer* renderer);
    void FreeSlot(SceneCache& cache, std::uint32_t slot);
    void SlotChanged(SceneCache& cache, std::uint32_t slot);
    void PutInChunk(SceneCache& cache, std::uint32_t slot);
    void TakeOut(SceneCache& cache, std::uint32_t slot);
    void RebuildChunk(Chunk& chunk, SceneCache& cache, bool withInstances);
    void ForgetUnseen(SceneCache& cache);
    void DropCache(SceneCache& cache);
    // The colour scheme changed: every model is built and uploaded again and
    // every scene read afresh (colours are baked into the meshes).
    void ResetModels();
    static void BoundRegion(Region& region, const SceneCache& cache);
    // The instances of one renderer, or nothing (inactive, shrunk away, unknown mesh).
    template <typename F> void ForEachInstance(const Slot& slot, F&& emit);
    // Culls the chunks and the moving renderers for every view and uploads what changed.
    void Gather(size_t viewCount);
    // A chunk in sight of one view, and the form its region is drawn in.
    struct SeenChunk {
        const Chunk* chunk;
        Form form;
    };
    // The regions one view sees, each in its form: the view's own, or plainer
    // where the triangles would pass what is `left` of the budget (the
    // farthest regions first); what it draws is taken from `left`.
    void CullView(size_t v, const engine::Frustum& planes, size_t& left, std::vector<SeenChunk>& visible);
    void CollectMoving(size_t viewCount, const std::vector<engine::Frustum>& planes);
    void PaintGround(Region& region, SceneCache& cache);
    std::uint32_t FormMesh(Form form, std::uint32_t mesh) const;
    size_t TrianglesOf(Pass pass, std::uint32_t mesh) const;
    void DrawView(View& view, const engine::Color& sky);
    bool Frame(engine::Engine& engine, int width, int height, bool onlyIfChanged);
    static std::uint64_t InstanceDigest(const Keyed& keyed);
    std::uint64_t FrameDigest(size_t viewCount, int width, int height, const engine::Color& sky) const;
    void DrawPass(const View& view, Pass pass);
    void DrawRange(std::uint32_t key, GLuint buffer, const Range& range);
    void Unroll(size_t viewCount);
    const GpuMesh& Gpu(std::uint32_t mesh);

    ModelCatalogue _catalogue;
    GroundAtlas _groundAtlas;
    UiRenderer _ui;
    WorldLabelSource _labelSource;
    std::vector<WorldLabel> _labels;
    std::vector<GpuMesh> _meshes;  // by baked mesh, uploaded on first use
    std::uint32_t _colourGeneration = 0;  // engine::ColourVision's, when the models were built
    bool _readScenesAgain = false;
    std::vector<View> _views;  // kept between frames for their buffers
    std::vector<std::unique_ptr<SceneCache>> _caches;  // in the order of the loaded scenes
    std::vector<Instance> _keptUpload, _movingUpload;
    std::vector<Keyed> _keyed;          // a chunk's instances while it is rebuilt
    std::vector<size_t> _keyOffsets;    // per pass and baked mesh, while the kept buffer is laid out
    std::vector<std::uint64_t> _keptSignature, _signature;  // the chunk versions the kept buffer holds, per view
    std::uint64_t _frame = 0, _nextVersion = 1;
    std::uint64_t _shownDigest = 0;  // of the picture drawn last
    std::uint64_t _gatherFrame = 0;  // cullings of the views (a frame where nothing changed needs none)
    size_t _gatheredViews = 0;
    size_t _gatheredBudget = 0;
    float _gatheredGroundPixels = 0;
    size_t _groundSentView = std::numeric_limits<size_t>::max();  // whose squares the ground buffer holds
    bool _worldChanged = true;  // since the views were last culled
    bool _shown = false;
    size_t _instancesKept = 0;
    float _pulse = 1;
    GLuint _program = 0, _keptBuffer = 0, _movingBuffer = 0;
    GLint _viewProjection = -1, _outline = -1, _lightDir = -1, _sky = -1, _glowPulse = -1;
    int _drawCalls = 0;
    RenderStats _stats;
    bool _unrolled = false;
    UnrolledDraws _keptUnrolled, _movingUnrolled;
    std::unordered_map<size_t, UnrolledDraws::Range> _keptUnrolledRanges, _movingUnrolledRanges;  // by a draw's first instance
    std::uint64_t _keptLayout = 0, _unrolledKeptLayout = 0, _unrolledGather = 0;  // what the written-out draws hold
};

}  // namespace platform
