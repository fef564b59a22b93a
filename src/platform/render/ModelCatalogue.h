#pragma once
// The procedural models the scene's mesh renderers name. A model is a list of
// placed, tinted parts; the parts come from a handful of shared meshes, so the
// renderer draws any board with one instanced call per part mesh, whatever
// the mix of tiles and decoration pieces.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/MathUtil.h"
#include "platform/render/Mesh.h"

namespace platform {

enum class PartMesh {
    HexBase,   // flat-topped hexagon, outer radius 1, from y = -1 up to 0
    Sector,    // the sixth of the hexagon towards the edge facing +X, y 0..1
    Box,       // unit cube standing on y = 0
    Roof,      // gable roof, ridge along X, y 0..1
    Cone,      // radius 1, y 0..1
    Trunk,     // hexagonal column, radius 1, y 0..1
    Disc,      // round slab, radius 1, y 0..1
    Ring,      // hexagon ring between radius 0.86 and 1, y 0..1
    Triangle,  // flat arrowhead pointing +X, y 0..1
    Pointer,   // an arrow pointing down, its tip at y = 0, 1 high
    Spot,      // flat round patch facing up, radius 1, at y = 0 (a contact shadow: no sides, few corners)
    Patch,     // flat square facing up, side 1, at y = 0 (a house's contact shadow)
    Count
};
inline constexpr int kPartMeshCount = static_cast<int>(PartMesh::Count);

struct ModelPart {
    PartMesh mesh;
    engine::Mat4 local;
    engine::Vec4 tint;  // alpha below 1 draws the part see-through
};

struct Model {
    std::vector<ModelPart> parts;
    float radius = 0;  // bounding sphere around the local origin
};

// No model of the catalogue reaches further from its origin (the renderer
// culls with it before looking a name up).
inline constexpr float kLargestModelRadius = 1.5f;

// Collects parts with the world frame's yaw convention (positive from +Z to +X).
class ModelBuilder {
public:
    void Add(PartMesh mesh, const engine::Vec3& position, float yawDegrees, const engine::Vec3& scale,
             const engine::Vec4& tint);
    // Turns the parts added from now on about the model's origin.
    void Turn(float yawDegrees) { _turnDegrees = yawDegrees; }
    Model Finish(const std::array<Mesh, kPartMeshCount>& meshes);

private:
    Model _model;
    float _turnDegrees = 0;
};

class ModelCatalogue {
public:
    ModelCatalogue();

    // The model of a mesh name, or nothing for a name it does not know (one
    // warning per such name).
    const Model* Find(const std::string& name);
    const Mesh& Geometry(PartMesh mesh) const { return _meshes[static_cast<int>(mesh)]; }

private:
    std::unique_ptr<Model> Build(const std::string& name) const;

    std::array<Mesh, kPartMeshCount> _meshes;
    std::unordered_map<std::string, std::unique_ptr<Model>> _models;  // empty for unknown names
};

// Six digits of 0 and 1 with a leading 1: which edges, from the piece's first
// one clockwise, a decoration piece reaches.
bool IsPatternCode(const std::string& code);

}  // namespace platform
