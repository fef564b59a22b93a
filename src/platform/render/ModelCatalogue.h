#pragma once
// The procedural models the scene's mesh renderers name. A model is built
// from placed, tinted parts (a handful of shared shapes) and baked into a mesh
// of its own, with the parts' placing and colours in its vertices: a mesh
// renderer is then one instance for its opaque parts and one for its
// see-through ones, whatever the number of parts. A model may also be made of
// other models placed in it (a tile's six elements): it is drawn from their
// baked meshes, so the many combinations share a few meshes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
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
    // Plainer shapes for the far view (see ModelCatalogue::Far):
    SectorTop,  // only the top face of Sector, at y = 0
    DiscTop,    // an eight-cornered flat disc facing up, radius 1, at y = 0
    ConeLow,    // a cone of four sides (a tree's crown a few pixels wide)
    Sprig,      // a cone of three sides (a grass tuft a pixel or two wide)
    SpotLow,    // a square Spot
    // For the distant view (see ModelCatalogue::Distant):
    HexTop,  // only the top face of HexBase, at y = 0
    Count
};
inline constexpr int kPartMeshCount = static_cast<int>(PartMesh::Count);

struct ModelPart {
    PartMesh mesh;
    engine::Mat4 local;
    engine::Vec4 tint;  // alpha below 1 draws the part see-through
};

// One instance of a mesh renderer: a baked mesh of the catalogue, placed in the model.
struct ModelPiece {
    std::uint32_t mesh = 0;  // ModelCatalogue::Baked(mesh)
    engine::Mat4 local{1};
    bool placed = false;      // local is not the identity
    bool seeThrough = false;  // drawn blended, after the opaque ones
};

struct Model {
    std::vector<ModelPart> parts;    // what its own meshes were baked from
    std::vector<ModelPiece> pieces;  // what a renderer of it draws
    float radius = 0;  // bounding sphere around the local origin
};

// No model of the catalogue reaches further from its origin (the renderer
// culls with it before looking a name up).
inline constexpr float kLargestModelRadius = 1.5f;
// A tint of less alpha draws see-through.
inline constexpr float kOpaqueAlpha = 0.999f;

// Collects parts, and other models placed in this one, with the world frame's
// yaw convention (positive from +Z to +X).
struct ModelBuilder {
    void Add(PartMesh mesh, const engine::Vec3& position, float yawDegrees, const engine::Vec3& scale,
             const engine::Vec4& tint);
    void AddModel(std::string name, const engine::Mat4& local);

    std::vector<ModelPart> parts;
    std::vector<std::pair<std::string, engine::Mat4>> models;
};

class ModelCatalogue {
public:
    ModelCatalogue();

    // The model of a mesh name, or nothing for a name it does not know (one
    // warning per such name).
    const Model* Find(const std::string& name);
    const Mesh& Geometry(PartMesh mesh) const { return _meshes[static_cast<int>(mesh)]; }
    // The baked meshes, numbered in the order they were made.
    const Mesh& Baked(std::uint32_t mesh) const { return *_baked[mesh]; }
    size_t BakedCount() const { return _baked.size(); }
    // The far-view form of a baked mesh (baked with it; itself when nothing in
    // it changes): what is a pixel or less from afar goes, thin slabs lie flat
    // as their top faces, and round shapes have fewer sides. From far away it
    // looks the same with about half the triangles.
    std::uint32_t Far(std::uint32_t mesh) const { return _far[mesh]; }
    // The distant-view form of a baked mesh, or kNoMesh: only the ground is
    // left, as the top faces of the tile bases, element wedges and road and
    // river strips (a tile
    // a dozen pixels across or less), so a whole large board is a few
    // triangles a tile.
    static constexpr std::uint32_t kNoMesh = 0xffffffu;
    std::uint32_t Distant(std::uint32_t mesh) const { return _distant[mesh]; }
    // Between the far and the distant forms, or kNoMesh: the ground as the
    // distant form has it, small trees as three-sided crowns and small houses
    // as their roofs; what is see-through as the far form has it (the free
    // cells); no shadows, grass, furrows or walls.
    std::uint32_t Sparse(std::uint32_t mesh) const { return _sparse[mesh]; }

private:
    std::unique_ptr<Model> Build(const std::string& name);
    std::unique_ptr<Model> Finish(ModelBuilder& builder);
    std::uint32_t Bake(const std::vector<const ModelPart*>& parts);
    std::uint32_t BakeWithFarForm(const std::vector<const ModelPart*>& parts);

    std::array<Mesh, kPartMeshCount> _meshes;
    std::vector<std::unique_ptr<Mesh>> _baked;
    std::vector<std::uint32_t> _far;  // each baked mesh's far form (itself when nothing changes)
    std::vector<std::uint32_t> _distant;  // each baked mesh's distant form, or kNoMesh
    std::vector<std::uint32_t> _sparse;   // each baked mesh's sparse form, or kNoMesh
    std::unordered_map<std::string, std::unique_ptr<Model>> _models;  // empty for unknown names
};

// Six digits of 0 and 1 with a leading 1: which edges, from the piece's first
// one clockwise, a decoration piece reaches.
bool IsPatternCode(const std::string& code);

}  // namespace platform
