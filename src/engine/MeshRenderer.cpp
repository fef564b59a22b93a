#include "engine/MeshRenderer.h"

#include "engine/Scene.h"
#include "engine/SpareRoom.h"
#include "engine/Transform.h"

namespace engine {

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
    MakeExtra().glowColor = color;
    if (color == kDefaultGlowColor && !_extra->posed) _extra.reset();
    MarkChanged();
}

void MeshRenderer::SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Extra& extra = MakeExtra();
    extra.posed = true;
    extra.position = position;
    extra.rotation = rotation;
    extra.scale = scale;
    MarkChanged();
}

Mat4 MeshRenderer::LocalToWorld() const {
    const Mat4 world = transform().LocalToWorld();
    if (!_extra || !_extra->posed) return world;
    // Multiplied as a child object's pose would be, so the mesh lands on the same bits.
    return world * Transform::PoseMatrix(_extra->position, _extra->rotation, _extra->scale);
}

MeshRenderer::Extra& MeshRenderer::MakeExtra() {
    if (!_extra) _extra = std::make_unique<Extra>();
    return *_extra;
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
        if (_changeIndex < changes.changed.size() && changes.changed[_changeIndex] == this)
            changes.changed[_changeIndex] = nullptr;
        _changeIndex = kNoSlot;
    }
    if (changes.reader && renderSlot != kNoSlot) changes.removed.push_back(renderSlot);
    renderSlot = kNoSlot;
}

bool MeshRendererChanges::Claim(const void* newReader) {
    // A reader that stopped reading (an unbound list) is forgotten; the next one reads all.
    constexpr size_t kMostKept = 1u << 20;
    if (reader == newReader && removed.size() < kMostKept) return false;
    Clear();
    reader = newReader;
    return true;
}

void MeshRendererChanges::Clear() {
    for (MeshRenderer* r : changed)
        if (r) r->_changeIndex = MeshRenderer::kNoSlot;
    const size_t changedCount = changed.size(), removedCount = removed.size();
    changed.clear();
    removed.clear();
    ReleaseSpareRoom(changed, changedCount);  // a restored board changes all its renderers once
    ReleaseSpareRoom(removed, removedCount);
}

}  // namespace engine
