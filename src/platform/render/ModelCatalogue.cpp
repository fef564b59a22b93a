#include "platform/render/ModelCatalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"
#include "platform/render/Decoration.h"
#include "platform/render/Palette.h"

namespace platform {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

std::array<Mesh, kPartMeshCount> BuildPartMeshes() {
    std::array<Mesh, kPartMeshCount> m;
    auto at = [&m](PartMesh p) -> Mesh& { return m[static_cast<int>(p)]; };

    at(PartMesh::HexBase).AddPrism(RegularPolygon(6, 1.0f), -1.0f, 0.0f, 0.78f);
    at(PartMesh::Sector).AddPrism({{0, 0}, {0.8660254f, 0.5f}, {0.8660254f, -0.5f}}, 0.0f, 1.0f);
    at(PartMesh::Box).AddPrism({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, 0.0f, 1.0f, 0.82f);
    at(PartMesh::Cone).AddCone(1.0f, 0.0f, 1.0f, 7);
    at(PartMesh::Trunk).AddPrism(RegularPolygon(6, 1.0f), 0.0f, 1.0f);
    at(PartMesh::Disc).AddPrism(RegularPolygon(16, 1.0f), 0.0f, 1.0f, 0.9f);
    at(PartMesh::Triangle).AddPrism({{0.5f, 0}, {-0.35f, 0.45f}, {-0.35f, -0.45f}}, 0.0f, 1.0f);

    // Ten corners: on a spot a few pixels wide a circle's sides would be a tenth of a pixel apart.
    at(PartMesh::Spot).AddFlatPolygon(RegularPolygon(10, 1.0f), 0.0f);
    at(PartMesh::Patch).AddFlatPolygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, 0.0f);
    at(PartMesh::SectorTop).AddFlatPolygon({{0, 0}, {0.8660254f, 0.5f}, {0.8660254f, -0.5f}}, 0.0f);
    at(PartMesh::DiscTop).AddFlatPolygon(RegularPolygon(8, 1.0f), 0.0f);
    at(PartMesh::ConeLow).AddCone(1.0f, 0.0f, 1.0f, 4);
    at(PartMesh::Sprig).AddCone(1.0f, 0.0f, 1.0f, 3);
    at(PartMesh::SpotLow).AddFlatPolygon(RegularPolygon(4, 1.0f, 45.0f), 0.0f);
    at(PartMesh::HexTop).AddFlatPolygon(RegularPolygon(6, 1.0f), 0.0f);

    Mesh& pointer = at(PartMesh::Pointer);
    pointer.AddCone(0.5f, 0.4f, 0.0f, 12);
    pointer.AddPrism(RegularPolygon(12, 0.2f), 0.4f, 1.0f, 0.9f);

    Mesh& roof = at(PartMesh::Roof);
    const Vec3 a(-0.5f, 0, -0.5f), b(0.5f, 0, -0.5f), c(0.5f, 0, 0.5f), d(-0.5f, 0, 0.5f);
    const Vec3 ridge0(-0.5f, 1, 0), ridge1(0.5f, 1, 0);
    roof.AddQuad(a, b, ridge1, ridge0, {0, 0.5f, -1});
    roof.AddQuad(d, c, ridge1, ridge0, {0, 0.5f, 1});
    roof.AddTriangle(a, d, ridge0, {-1, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
    roof.AddTriangle(b, c, ridge1, {1, 0, 0}, {0.8f, 0.8f, 0.8f, 1});

    Mesh& ring = at(PartMesh::Ring);
    const std::vector<Vec2> outer = RegularPolygon(6, 1.0f), inner = RegularPolygon(6, 0.86f);
    for (int i = 0; i < 6; ++i) {
        const Vec2 o0 = outer[i], o1 = outer[(i + 1) % 6], i0 = inner[i], i1 = inner[(i + 1) % 6];
        ring.AddQuad({i0.x, 1, i0.y}, {o0.x, 1, o0.y}, {o1.x, 1, o1.y}, {i1.x, 1, i1.y}, {0, 1, 0});
        const Vec2 out = (o0 + o1) * 0.5f;
        ring.AddQuad({o0.x, 0, o0.y}, {o1.x, 0, o1.y}, {o1.x, 1, o1.y}, {o0.x, 1, o0.y}, {out.x, 0, out.y});
    }

    for (Mesh& mesh : m) mesh.FinishOutlines();
    return m;
}

bool ParseIndex(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Six digits, each a kind 0..5.
bool IsElementKinds(const std::string& digits) {
    if (digits.size() != 6) return false;
    for (char c : digits)
        if (c < '0' || c >= '0' + palette::kKindCount) return false;
    return true;
}

// The six coloured wedges of a kind's ground, one per element.
void AddElement(ModelBuilder& b, int kind) {
    if (kind == 0) {  // an empty edge: a couple of grass tufts on the bare base
        b.Add(PartMesh::Cone, {0.72f, 0, 0.18f}, 0, {0.05f, 0.07f, 0.05f}, palette::kGrass);
        b.Add(PartMesh::Cone, {0.45f, 0, -0.16f}, 20, {0.04f, 0.055f, 0.04f}, palette::kGrass);
        b.Add(PartMesh::Cone, {0.26f, 0, 0.08f}, 40, {0.03f, 0.045f, 0.03f}, palette::kGrass);
        return;
    }
    b.Add(PartMesh::Sector, {0, 0, 0}, 0, {0.94f, 0.012f, 0.94f}, palette::Ground(kind));
}

void AddIndicator(ModelBuilder& b, bool enabled) {
    // A white ring with a slate rim, seen on light and dark skies alike.
    if (enabled) {
        b.Add(PartMesh::Ring, {0, 0.004f, 0}, 0, {0.95f, 0.016f, 0.95f}, {0.3f, 0.42f, 0.5f, 0.4f});
        b.Add(PartMesh::Ring, {0, 0.006f, 0}, 0, {0.9f, 0.02f, 0.9f}, {1, 1, 1, 0.9f});
        b.Add(PartMesh::HexBase, {0, 0.004f, 0}, 0, {0.8f, 0.004f, 0.8f}, {1, 1, 1, 0.22f});
    } else {
        b.Add(PartMesh::Ring, {0, 0.005f, 0}, 0, {0.9f, 0.02f, 0.9f}, {0.35f, 0.4f, 0.48f, 0.45f});
    }
}

float LargestScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// Shapes that are closed convex solids (a roof has no floor, a ring a hole).
bool IsSolid(PartMesh mesh) {
    switch (mesh) {
        case PartMesh::HexBase:
        case PartMesh::Sector:
        case PartMesh::Box:
        case PartMesh::Cone:
        case PartMesh::Trunk:
        case PartMesh::Disc:
        case PartMesh::Triangle:
        case PartMesh::Roof: return true;  // closed by its base plane (Solid::openBelow)
        default: return false;
    }
}

// An opaque solid part of a model, to tell which faces of the others it hides.
struct Solid {
    const Mesh* shape;
    Mat4 toShape;  // model space into the shape's
    Vec3 centre;
    float radius;
    bool openBelow = false;  // a roof: its base plane y = 0 closes it (the walls' top it stands on is covered)

    // On or inside it (a point of a face lying on its surface counts: the solid covers it).
    bool Holds(const Vec3& p) const {
        if (glm::length(p - centre) > radius) return false;
        const Vec3 q(toShape * Vec4(p, 1));
        if (openBelow && q.y < -1e-4f) return false;
        for (size_t i = 0; i + 2 < shape->indices.size(); i += 3) {
            const Vertex& v = shape->vertices[shape->indices[i]];
            if (glm::dot(v.normal, q - v.position) > 1e-4f) return false;
        }
        return true;
    }
};

}  // namespace

void ModelBuilder::Add(PartMesh mesh, const Vec3& position, float yawDegrees, const Vec3& scale, const Vec4& tint) {
    Mat4 local = glm::translate(Mat4(1), position) * glm::mat4_cast(engine::YawRotation(yawDegrees));
    local = glm::scale(local, scale);
    parts.push_back({mesh, local, tint});
}

void ModelBuilder::AddModel(std::string name, const Mat4& local) { models.emplace_back(std::move(name), local); }

bool IsPatternCode(const std::string& code) {
    if (code.size() != 6 || code[0] != '1') return false;
    for (char c : code)
        if (c != '0' && c != '1') return false;
    return true;
}

ModelCatalogue::ModelCatalogue() : _meshes(BuildPartMeshes()) {}

const Model* ModelCatalogue::Find(const std::string& name) {
    auto it = _models.find(name);
    if (it == _models.end()) {
        std::unique_ptr<Model> model = Build(name);  // may find the models it is made of first
        if (!model) engine::Log::Warning("renderer: no mesh named \"" + name + "\"; drawing nothing for it");
        it = _models.emplace(name, std::move(model)).first;
    }
    return it->second.get();
}

// The opaque parts go into one mesh, the see-through ones into another. Within
// each the parts keep the order of their shapes, the order they were drawn in
// when every shape was an instance of its own (blending depends on it).
std::unique_ptr<Model> ModelCatalogue::Finish(ModelBuilder& builder) {
    auto model = std::make_unique<Model>();
    float radius = 0;
    std::vector<const ModelPart*> opaque, seeThrough;
    for (const ModelPart& p : builder.parts) {
        radius = std::max(radius, glm::length(Vec3(p.local[3])) + LargestScale(p.local) * Geometry(p.mesh).Radius());
        (p.tint.a < kOpaqueAlpha ? seeThrough : opaque).push_back(&p);
    }
    for (auto* list : {&opaque, &seeThrough}) {
        std::stable_sort(list->begin(), list->end(),
                         [](const ModelPart* a, const ModelPart* b) { return a->mesh < b->mesh; });
        if (!list->empty()) model->pieces.push_back({BakeWithFarForm(*list), Mat4(1), false, list == &seeThrough});
    }
    for (const auto& [name, local] : builder.models) {
        const Model* other = Find(name);
        if (!other) continue;
        radius = std::max(radius, glm::length(Vec3(local[3])) + LargestScale(local) * other->radius);
        for (const ModelPiece& piece : other->pieces) {
            const Mat4 placed = local * piece.local;
            model->pieces.push_back({piece.mesh, placed, placed != Mat4(1), piece.seeThrough});
        }
    }
    model->parts = std::move(builder.parts);
    model->radius = radius;
    return model;
}

// Positions go through the part's matrix, normals and outline directions
// through its inverse transpose (a part scaled flat keeps upright normals), so
// the shader needs only the renderer's own matrix. Each part's lit triangles
// come first and its undersides last, as in the shapes; the outline
// directions of one part's corners stay equal where they were, so the glow's
// shell of every part still closes.
//
// A face of a part that lies wholly inside an opaque solid part of the same
// model (a trunk's top inside its crown, a house's wall top under its roof) never
// shows lit either: it goes with the undersides, so the glow's shell is as it was.
std::uint32_t ModelCatalogue::Bake(const std::vector<const ModelPart*>& parts) {
    auto mesh = std::make_unique<Mesh>();
    std::vector<std::uint32_t> undersides;
    std::vector<std::pair<const ModelPart*, Solid>> solids;
    for (const ModelPart* part : parts)
        if (IsSolid(part->mesh) && part->tint.a >= kOpaqueAlpha)
            solids.push_back({part, Solid{&Geometry(part->mesh), glm::inverse(part->local), Vec3(part->local[3]),
                                          LargestScale(part->local) * Geometry(part->mesh).Radius() * 1.001f + 1e-5f,
                                          part->mesh == PartMesh::Roof}});
    auto hidden = [&solids](const ModelPart* part, const Vec3& a, const Vec3& b, const Vec3& c) {
        for (const auto& [owner, solid] : solids)
            if (owner != part && solid.Holds(a) && solid.Holds(b) && solid.Holds(c)) return true;
        return false;
    };
    for (const ModelPart* part : parts) {
        const Mesh& shape = Geometry(part->mesh);
        const glm::mat3 linear(part->local);
        const glm::mat3 normals = glm::inverseTranspose(linear);
        const bool mirrored = glm::determinant(linear) < 0;  // keeps the front faces in front
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vertex& v : shape.vertices)
            mesh->vertices.push_back({Vec3(part->local * Vec4(v.position, 1)), glm::normalize(normals * v.normal),
                                      v.color * part->tint, glm::normalize(normals * v.outline)});
        for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
            const auto corner = [&](size_t k) { return mesh->vertices[base + shape.indices[i + k]].position; };
            const bool lit = i < shape.litIndexCount && !hidden(part, corner(0), corner(1), corner(2));
            std::vector<std::uint32_t>& out = lit ? mesh->indices : undersides;
            out.push_back(base + shape.indices[i]);
            out.push_back(base + shape.indices[i + (mirrored ? 2 : 1)]);
            out.push_back(base + shape.indices[i + (mirrored ? 1 : 2)]);
        }
    }
    mesh->litIndexCount = mesh->indices.size();
    mesh->indices.insert(mesh->indices.end(), undersides.begin(), undersides.end());
    const auto id = static_cast<std::uint32_t>(_baked.size());
    _baked.push_back(std::move(mesh));
    _far.push_back(id);  // its own far form unless told otherwise
    _distant.push_back(id);
    _sparse.push_back(id);
    return id;
}

namespace {

// A part as the far view draws it, or nothing for one too small to see there
// (sizes in the model's own units: a tile is 2 across, some 40 pixels far off).
std::optional<ModelPart> FarPart(const ModelPart& part) {
    const float height = glm::length(Vec3(part.local[1]));
    const float largest = LargestScale(part.local);
    const bool opaque = part.tint.a >= kOpaqueAlpha;
    // A slab a few hundredths high shows only its top from afar.
    auto flat = [&part](PartMesh top) {
        return ModelPart{top, part.local * glm::translate(Mat4(1), Vec3(0, 1, 0)), part.tint};
    };
    switch (part.mesh) {
        case PartMesh::Trunk:
            if (largest < 0.1f) return std::nullopt;  // a tree's trunk, under its crown
            break;
        case PartMesh::Cone:  // tree crowns, grass tufts, hay
            if (largest < 0.08f) return ModelPart{PartMesh::Sprig, part.local, part.tint};
            if (glm::length(Vec3(part.local[0])) < 0.2f) return ModelPart{PartMesh::ConeLow, part.local, part.tint};
            break;
        case PartMesh::Box:
            if (opaque && height <= 0.05f) return flat(PartMesh::Patch);  // furrows, road and river strips
            break;
        case PartMesh::Sector:
            if (opaque && height <= 0.05f) return flat(PartMesh::SectorTop);
            break;
        case PartMesh::Disc:
            if (opaque && height <= 0.05f) return flat(PartMesh::DiscTop);  // a strip's hub, a pond
            break;
        case PartMesh::Spot: return ModelPart{PartMesh::SpotLow, part.local, part.tint};
        default: break;
    }
    return part;
}

// A part as the distant view draws it: the top faces of what lies flat on the
// ground (the tile's base, the element wedges, road and river strips and their
// hubs); nothing that stands, nothing see-through, nothing narrower than a
// pixel or two there.
std::optional<ModelPart> DistantPart(const ModelPart& part) {
    if (part.tint.a < kOpaqueAlpha) return std::nullopt;
    if (part.mesh == PartMesh::HexBase) return ModelPart{PartMesh::HexTop, part.local, part.tint};
    const std::optional<ModelPart> far = FarPart(part);
    if (!far) return std::nullopt;
    switch (far->mesh) {
        case PartMesh::SectorTop:
        case PartMesh::DiscTop: return far;
        case PartMesh::Patch:  // a road or river strip; not a furrow or a road's marks, a fraction of a pixel wide
            if (std::min(glm::length(Vec3(part.local[0])), glm::length(Vec3(part.local[2]))) >= 0.1f) return far;
            return std::nullopt;
        default: return std::nullopt;
    }
}

// A part as the sparse form draws it: the ground as the distant form has it;
// of what stands, only trees' crowns (`crown` tells) and houses' roofs, each
// as a flat square of its colour at half its height, a pixel or two there;
// what is see-through as the far form has it.
std::optional<ModelPart> SparsePart(const ModelPart& part, bool& crown) {
    crown = false;
    if (part.tint.a < kOpaqueAlpha) return FarPart(part);
    if (std::optional<ModelPart> ground = DistantPart(part)) return ground;
    const std::optional<ModelPart> far = FarPart(part);
    if (!far) return std::nullopt;
    const bool small = LargestScale(part.local) < 0.3f;
    // The square of SpotLow has its corners at 1: `across` is its side's half.
    auto flat = [&part](float across) {
        const float s = across * 1.41421356f;
        return ModelPart{PartMesh::SpotLow,
                         part.local * glm::translate(Mat4(1), Vec3(0, 0.5f, 0)) * glm::scale(Mat4(1), Vec3(s, 1, s)),
                         part.tint};
    };
    switch (far->mesh) {
        case PartMesh::Cone:
        case PartMesh::ConeLow:
            if (!small) return far;
            crown = true;
            return flat(0.6f);
        case PartMesh::Sprig:  // grass
        case PartMesh::SpotLow:
        case PartMesh::Patch: return std::nullopt;  // shadows, furrows, marks
        case PartMesh::Roof: return small ? flat(0.5f) : far;
        default: return small ? std::nullopt : far;  // a house's walls, under its roof
    }
}

}  // namespace

// A mesh baked from `parts`, and beside it its far form when the far view
// draws any of them plainer, and its distant form.
std::uint32_t ModelCatalogue::BakeWithFarForm(const std::vector<const ModelPart*>& parts) {
    const std::uint32_t full = Bake(parts);
    std::vector<ModelPart> plain;
    bool changed = false;
    for (const ModelPart* part : parts) {
        const std::optional<ModelPart> far = FarPart(*part);
        changed |= !far || far->mesh != part->mesh;
        if (far) plain.push_back(*far);
    }
    if (changed) {
        std::vector<const ModelPart*> list;
        for (const ModelPart& part : plain) list.push_back(&part);
        _far[full] = Bake(list);
    }
    std::vector<ModelPart> ground;
    for (const ModelPart* part : parts)
        if (const std::optional<ModelPart> distant = DistantPart(*part)) ground.push_back(*distant);
    std::vector<const ModelPart*> list;
    for (const ModelPart& part : ground) list.push_back(&part);
    _distant[full] = list.empty() ? kNoMesh : Bake(list);
    std::vector<ModelPart> sparse;
    int crowns = 0;
    for (const ModelPart* part : parts) {
        bool crown = false;
        const std::optional<ModelPart> kept = SparsePart(*part, crown);
        if (kept && (!crown || crowns++ % 2 == 0)) sparse.push_back(*kept);  // every other tree of a wood
    }
    auto same = [](const ModelPart& x, const ModelPart& y) { return x.mesh == y.mesh && x.local == y.local && x.tint == y.tint; };
    list.clear();
    for (const ModelPart& part : sparse) list.push_back(&part);
    if (list.empty()) _sparse[full] = kNoMesh;
    else if (std::equal(sparse.begin(), sparse.end(), plain.begin(), plain.end(), same)) _sparse[full] = _far[full];
    else _sparse[full] = Bake(list);
    return full;
}

std::unique_ptr<Model> ModelCatalogue::Build(const std::string& name) {
    ModelBuilder b;
    int kind = 0;
    if (name == "hex_base") {
        // Top face at y = 0, where the board and the decoration stand.
        b.Add(PartMesh::HexBase, {0, 0, 0}, 0, {1, 0.28f, 1}, {1, 1, 1, 1});
    } else if (name.rfind("element_", 0) == 0 && ParseIndex(name.substr(8), kind) && kind >= 0 &&
               kind < palette::kKindCount) {
        AddElement(b, kind);
    } else if (name.rfind("elements_", 0) == 0 && IsElementKinds(name.substr(9))) {
        // A tile's six elements: edge k's element turned onto it (an element covers local +X).
        for (int k = 0; k < 6; ++k)
            b.AddModel(std::string("element_") + name[9 + static_cast<size_t>(k)],
                       glm::mat4_cast(engine::YawRotation(60.0f * static_cast<float>(k) - 30.0f)));
    } else if (name.rfind("deco_", 0) == 0 && name.size() == 13 && name[6] == '_' &&
               ParseIndex(name.substr(5, 1), kind) && kind >= 1 && kind <= 5 && IsPatternCode(name.substr(7))) {
        AddDecoration(b, kind, name.substr(7));
    } else if (name == "indicator") {
        AddIndicator(b, true);
    } else if (name == "indicator_disabled") {
        AddIndicator(b, false);
    } else if (name == "indicator_badge") {
        // The offer badge: a golden coin with a play mark (a rewarded advertisement fills this cell).
        b.Add(PartMesh::Disc, {0, 0.02f, 0}, 0, {0.3f, 0.04f, 0.3f}, {1.0f, 0.80f, 0.32f, 1});
        b.Add(PartMesh::Triangle, {0.02f, 0.06f, 0}, 0, {0.26f, 0.01f, 0.26f}, {1, 1, 1, 1});
    } else if (name == "queue_backdrop") {
        // The strip under the queue of upcoming tiles: a thin slab, scaled to the strip.
        b.Add(PartMesh::Box, {0, -1, 0}, 0, {1, 1, 1}, {0.20f, 0.33f, 0.26f, 1});
    } else if (name == "hex_holo") {
        b.Add(PartMesh::Ring, {0, 0.01f, 0}, 0, {1.0f, 0.05f, 1.0f}, {1.0f, 0.96f, 0.7f, 0.9f});
        b.Add(PartMesh::HexBase, {0, 0.008f, 0}, 0, {0.9f, 0.004f, 0.9f}, {1.0f, 0.97f, 0.8f, 0.3f});
    } else if (name == "last_placed_ring") {
        // The rim of the tile placed last: a thin warm line along its top edge.
        b.Add(PartMesh::Ring, {0, 0.012f, 0}, 0, {0.98f, 0.03f, 0.98f}, {1.0f, 0.93f, 0.55f, 0.85f});
    } else if (name == "dust_wall" || name == "dust_corner") {
        // The placement dust: a soft see-through wall along the rim (its local X points outwards).
        const float length = name == "dust_wall" ? 1.0f : 0.3f;
        b.Add(PartMesh::Box, {0, 0, 0}, 0, {0.06f, 0.32f, length}, {1.0f, 0.97f, 0.9f, 0.5f});
        b.Add(PartMesh::Box, {0, 0.32f, 0}, 0, {0.04f, 0.12f, length * 0.8f}, {1.0f, 0.97f, 0.9f, 0.25f});
    } else if (name == "tutorial_arrow") {
        // Hovers over the target cell, pointing down at it.
        b.Add(PartMesh::Pointer, {0, 0, 0}, 0, {0.5f, 0.9f, 0.5f}, {1.0f, 0.55f, 0.2f, 1});
    } else if (name == "tutorial_rotate") {
        // The turning hint: a clockwise arc with its arrowhead, seen from above.
        for (int i = 0; i < 9; ++i) {
            const float yaw = 40.0f + 30.0f * static_cast<float>(i);
            const float a = glm::radians(yaw);
            b.Add(PartMesh::Box, {0.55f * std::sin(a), 0, 0.55f * std::cos(a)}, yaw, {0.3f, 0.03f, 0.1f},
                  {1, 1, 1, 0.95f});
        }
        const float end = glm::radians(40.0f + 30.0f * 8 + 20.0f);
        b.Add(PartMesh::Triangle, {0.55f * std::sin(end), 0, 0.55f * std::cos(end)}, 40.0f + 30.0f * 8 + 20.0f,
              {0.35f, 0.03f, 0.35f}, {1, 1, 1, 0.95f});
    } else if (name == "vehicle") {
        // A little car driving along +Z, its forward.
        b.Add(PartMesh::Box, {0, 0.015f, 0}, 0, {0.08f, 0.04f, 0.15f}, {0.95f, 0.55f, 0.35f, 1});
        b.Add(PartMesh::Box, {0, 0.055f, -0.01f}, 0, {0.07f, 0.035f, 0.08f}, {0.97f, 0.95f, 0.9f, 1});
    } else if (name == "tree") {
        AddTree(b, {0, 0, 0}, 0.4f, palette::Crown());  // the tree's own height scale stretches it 3 to 5.5 times
    } else if (name == "house") {
        AddHouse(b, {0, 0, 0}, 0, 1.0f, palette::kRoofRed);
    } else if (name == "showcase_ground") {
        // A grassy field, 14 x 24 units, its top at y = 0.
        b.Add(PartMesh::Box, {0, -0.2f, 0}, 0, {14, 0.2f, 24}, {0.55f, 0.78f, 0.45f, 1});
    } else if (name == "zone_pad") {
        // The rim of a zone on the ground, radius 1.
        b.Add(PartMesh::Ring, {0, 0.01f, 0}, 0, {1, 0.03f, 1}, {1, 1, 1, 1});
    } else if (name == "zone_fill") {
        // A zone's fill: a flat disc of radius 0.86, scaled by its amount.
        b.Add(PartMesh::Disc, {0, 0.005f, 0}, 0, {0.86f, 0.02f, 0.86f}, {1, 1, 1, 1});
    } else if (name == "walker") {
        // A little character looking along +Z: legs, body, head, nose.
        b.Add(PartMesh::Box, {-0.09f, 0, 0}, 0, {0.1f, 0.3f, 0.12f}, {0.25f, 0.3f, 0.45f, 1});
        b.Add(PartMesh::Box, {0.09f, 0, 0}, 0, {0.1f, 0.3f, 0.12f}, {0.25f, 0.3f, 0.45f, 1});
        b.Add(PartMesh::Box, {0, 0.3f, 0}, 0, {0.34f, 0.36f, 0.22f}, {0.95f, 0.45f, 0.3f, 1});
        b.Add(PartMesh::Disc, {0, 0.66f, 0}, 0, {0.15f, 0.24f, 0.15f}, {1.0f, 0.85f, 0.7f, 1});
        b.Add(PartMesh::Box, {0, 0.76f, 0.12f}, 0, {0.05f, 0.05f, 0.08f}, {0.9f, 0.6f, 0.5f, 1});
    } else if (name == "trophy") {
        // The showroom's prize: a golden cup on a dark stand.
        b.Add(PartMesh::Box, {0, 0, 0}, 45, {0.9f, 0.25f, 0.9f}, {0.25f, 0.2f, 0.3f, 1});
        b.Add(PartMesh::Trunk, {0, 0.25f, 0}, 0, {0.12f, 0.45f, 0.12f}, {1.0f, 0.8f, 0.3f, 1});
        b.Add(PartMesh::Disc, {0, 0.7f, 0}, 0, {0.45f, 0.6f, 0.45f}, {1.0f, 0.82f, 0.3f, 1});
        b.Add(PartMesh::Ring, {0, 1.3f, 0}, 0, {0.5f, 0.08f, 0.5f}, {1.0f, 0.92f, 0.55f, 1});
        b.Add(PartMesh::Box, {0.5f, 0.9f, 0}, 0, {0.12f, 0.3f, 0.08f}, {1.0f, 0.8f, 0.3f, 1});
        b.Add(PartMesh::Box, {-0.5f, 0.9f, 0}, 0, {0.12f, 0.3f, 0.08f}, {1.0f, 0.8f, 0.3f, 1});
    } else if (name == "wall") {
        b.Add(PartMesh::Box, {0, 0, 0}, 0, {1, 1, 1}, {0.75f, 0.68f, 0.6f, 1});
    } else {
        return nullptr;
    }
    return Finish(b);
}

}  // namespace platform
