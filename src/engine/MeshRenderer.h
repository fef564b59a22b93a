#pragma once
// What the renderer draws for an object: a mesh from the procedural catalogue
// by name, tinted with a colour, optionally glowing (the highlight outline).
//
// The renderer keeps what it drew of a renderer that did not change, so every
// change that shows (mesh, colours, glow, enabled or active, layer, the world
// pose of this transform or one above it, destruction) is reported through
// the scene's MeshRendererChanges; that is why the looks are set through
// setters.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"
#include "engine/NameTable.h"

namespace engine {

struct MeshRendererChanges;

class MeshRenderer : public Component {
public:
    const std::string& Mesh() const { return NameTable::Of(_mesh); }
    void SetMesh(std::string_view mesh);
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color);
    bool Glow() const { return _glow; }
    void SetGlow(bool glow);
    const Color& GlowColor() const;
    void SetGlowColor(const Color& color);

    // Where the mesh sits in its object's frame, or in the frame of `on`,
    // another renderer of the same object that goes with it (a tree stands
    // on its piece): the object's own place unless set. One object so draws
    // several meshes, each at its own pose (a tile and its decoration
    // pieces), without an object for each.
    void SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale, const MeshRenderer* on = nullptr);
    bool Posed() const { return _pose != nullptr; }
    const MeshRenderer* PosedOn() const { return _pose ? _pose->on : nullptr; }
    Vec3 LocalPosition() const { return _pose ? _pose->position : Vec3(0); }
    Quat LocalRotation() const { return _pose ? _pose->rotation : Quat(1, 0, 0, 0); }
    Vec3 LocalScale() const { return _pose ? _pose->scale : Vec3(1); }
    // The world matrix the mesh is drawn with: its object's (or the
    // renderer's it stands on), then its pose.
    Mat4 LocalToWorld() const;

    // Tells the scene's reader that this renderer must be looked at again.
    void MarkChanged();

    // The reader's own bookkeeping: where it keeps this renderer (see
    // MeshRendererChanges); kNoSlot until it has seen it.
    static constexpr Color kDefaultGlowColor{1.0f, 0.95f, 0.6f};
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;
    std::uint32_t renderSlot = kNoSlot;
    bool castsShadow = true;

    ~MeshRenderer() override;

protected:
    void OnAttached() override;
    void OnDetached() override;
    void OnEnable() override { MarkChanged(); }
    void OnDisable() override { MarkChanged(); }

private:
    friend class Scene;
    friend struct MeshRendererChanges;
    // Out of the changed list, and the reader told to forget it (destroyed, or moved to another scene).
    void LeaveReader(MeshRendererChanges& changes);
    NameTable::Id _mesh = NameTable::kEmpty;  // a shared copy: a board has a few dozen meshes
    Color _color;
    // A pose of its own, made on the first SetLocalPose: the others keep 8
    // bytes for it and fit the pool's 80-byte class; 48 bytes itself.
    struct Pose {
        static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) { ObjectPool::Free(p, bytes); }
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        const MeshRenderer* on = nullptr;
    };
    std::unique_ptr<Pose> _pose;
    std::uint32_t _changeIndex = kNoSlot;  // its place in the scene's changed list, while queued
    bool _glow = false;
    bool _glowColoured = false;     // a glow colour other than the default, in a table aside (few set one)
    mutable bool _stoodOn = false;  // another renderer stands on it
};

// A scene's record of its mesh renderers' changes since its reader (the
// renderer that draws it) last looked. Nothing is recorded while no reader
// has claimed it: a reader that claims a scene first reads all of it.
struct MeshRendererChanges {
    const void* reader = nullptr;
    std::vector<MeshRenderer*> changed;  // live renderers, each once; null where one died meanwhile
    std::vector<std::uint32_t> removed;  // renderSlot of each destroyed renderer the reader had seen

    // Hands the lists to `newReader`; true when it must read the whole scene
    // (it is new to this scene, or another reader had it).
    bool Claim(const void* newReader);
    void Clear();
};

}  // namespace engine
