/*
 * Holds a renderer's looks and pose, and queues the renderer for the scene's reader when one of
 * them changes. Setters return early on an equal value; otherwise they store it and call
 * MarkChanged, which enters the renderer in the scene's list at most once. Each queued renderer
 * remembers its place there, so it can leave without a search. The reader calls Claim to learn
 * whether it must read the whole scene, and Clear empties both lists and lets renderers queue
 * again.
 */
#include "engine/MeshRenderer.h"

#include <stdexcept>
#include <unordered_map>

#include "engine/Scene.h"
#include "engine/SpareRoom.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// The glow colours other than the default, of the few renderers that set one.
std::unordered_map<const MeshRenderer*, Color>& GlowColours() {
    static auto* colours = new std::unordered_map<const MeshRenderer*, Color>();  // renderers may outlive statics
    return *colours;
}

}  // namespace

MeshRenderer::~MeshRenderer() {
    if (_glowColoured) GlowColours().erase(this);
}

// The flag and the table entry must agree: at() throws when the flag is set without an entry.
const Color& MeshRenderer::GlowColor() const { return _glowColoured ? GlowColours().at(this) : kDefaultGlowColor; }

void MeshRenderer::SetMesh(std::string_view mesh) {
    if (mesh == Mesh()) return;
    _mesh = NameTable::IdOf(mesh);
    MarkChanged();
}

void MeshRenderer::SetColor(const Color& color) {
    if (color == _color) return;
    _color = color;
    MarkChanged();
}

void MeshRenderer::SetGlow(bool glow) {
    if (glow == _glow) return;
    _glow = glow;
    MarkChanged();
}

void MeshRenderer::SetGlowColor(const Color& color) {
    if (color == GlowColor()) return;
    // Going back to the default colour drops the entry, so the table holds only the exceptions.
    _glowColoured = color != kDefaultGlowColor;
    if (_glowColoured) GlowColours()[this] = color;
    else GlowColours().erase(this);
    MarkChanged();
}

void MeshRenderer::SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale, const MeshRenderer* on) {
    // Checked before anything is stored, so a refused call leaves the old pose as it was.
    if (on && (on == this || &on->gameObject() != &gameObject()))
        throw std::invalid_argument("a renderer stands on another renderer of its own object");
    if (!_pose) _pose = std::make_unique<Pose>();
    _pose->position = position;
    _pose->rotation = rotation;
    _pose->scale = scale;
    _pose->on = on;
    // Not reset when the other renderer moves off; it only decides whether the scan below runs,
    // and the scan checks PosedOn itself.
    if (on) on->_stoodOn = true;
    MarkChanged();
    // What stands on this one moves with it.
    if (_stoodOn)
        for (const auto& c : gameObject().Components())
            if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->PosedOn() == this) r->MarkChanged();
}

Mat4 MeshRenderer::LocalToWorld() const {
    if (!_pose) return transform().LocalToWorld();
    // Follows the chain of renderers down to the object. With no rotation or scaling, an object at
    // x = 5, a base posed at 2 and this one at 1 on it give 5 + 2 + 1 = 8.
    const Mat4 frame = _pose->on ? _pose->on->LocalToWorld() : transform().LocalToWorld();
    // Multiplied as a child object's pose would be, so the mesh lands on the same bits.
    return frame * Transform::PoseMatrix(_pose->position, _pose->rotation, _pose->scale);
}


void MeshRenderer::MarkChanged() {
    if (_changeIndex != kNoSlot || IsDestroyed()) return;
    MeshRendererChanges& changes = scene().RendererChanges();
    if (!changes.reader) return;
    _changeIndex = static_cast<std::uint32_t>(changes.changed.size());
    changes.changed.push_back(this);
}

void MeshRenderer::OnAttached() {
    transform().ReportsToRenderers();
    MarkChanged();
}

void MeshRenderer::OnDetached() { LeaveReader(scene().RendererChanges()); }

void MeshRenderer::LeaveReader(MeshRendererChanges& changes) {
    if (_changeIndex != kNoSlot) {
        // The entry is nulled, not erased, since erasing would shift the places the later
        // renderers remember.
        if (_changeIndex < changes.changed.size() && changes.changed[_changeIndex] == this)
            changes.changed[_changeIndex] = nullptr;
        _changeIndex = kNoSlot;
    }
    // Only a renderer the reader had given a slot is reported; resetting the slot keeps a second
    // call from reporting it again.
    if (changes.reader && renderSlot != kNoSlot) changes.removed.push_back(renderSlot);
    renderSlot = kNoSlot;
}

bool MeshRendererChanges::Claim(const void* newReader) {
    // A reader that stopped reading (an unbound list) is forgotten; the next one reads all.
    constexpr size_t kMostKept = 1u << 20;
    // At 1,048,576 unread removals even the same reader is told to start over, which bounds that
    // list.
    if (reader == newReader && removed.size() < kMostKept) return false;
    Clear();
    reader = newReader;
    return true;
}

void MeshRendererChanges::Clear() {
    // Without this reset MarkChanged would take the renderer for still queued and never report it
    // again.
    for (MeshRenderer* r : changed)
        if (r) r->_changeIndex = MeshRenderer::kNoSlot;
    const size_t changedCount = changed.size(), removedCount = removed.size();
    changed.clear();
    removed.clear();
    ReleaseSpareRoom(changed, changedCount);  // a restored board changes all its renderers once
    ReleaseSpareRoom(removed, removedCount);
}

}  // namespace engine
