#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/render/ModelCatalogue.h"

namespace {

using platform::IsPatternCode;
using platform::ModelCatalogue;

// Every code a decoration piece can carry: six digits of 0 and 1, leading 1.
std::vector<std::string> AllPatternCodes() {
    std::vector<std::string> codes;
    for (int bits = 0; bits < 32; ++bits) {
        std::string code = "1";
        for (int digit = 4; digit >= 0; --digit) code += (bits >> digit) & 1 ? '1' : '0';
        codes.push_back(code);
    }
    return codes;
}

bool HasTriangles(ModelCatalogue& catalogue, const platform::Model& model) {
    if (model.pieces.empty() || model.radius <= 0 || model.radius > platform::kLargestModelRadius) return false;
    for (const platform::ModelPiece& piece : model.pieces)
        if (piece.mesh >= catalogue.BakedCount() || catalogue.Baked(piece.mesh).Empty()) return false;
    return true;
}

TEST(ModelCatalogue, EveryKindAndPatternCodeHasAPiece) {
    engine::LogCapture log;
    ModelCatalogue catalogue;
    for (int kind = 1; kind <= 5; ++kind) {
        for (const std::string& code : AllPatternCodes()) {
            const std::string name = "deco_" + std::to_string(kind) + "_" + code;
            const platform::Model* model = catalogue.Find(name);
            ASSERT_NE(model, nullptr) << name;
            EXPECT_TRUE(HasTriangles(catalogue, *model)) << name;
        }
    }
    EXPECT_TRUE(log.Warnings().empty());
}

// A piece reaches the edges its code names and no others. Edge j of a piece
// lies 60 j degrees clockwise (seen from above) from its first edge at +X.
TEST(ModelCatalogue, PiecesKeepToTheEdgesOfTheirCode) {
    ModelCatalogue catalogue;
    for (int kind = 1; kind <= 5; ++kind) {
        for (const std::string& code : AllPatternCodes()) {
            const std::string name = "deco_" + std::to_string(kind) + "_" + code;
            for (const platform::ModelPart& part : catalogue.Find(name)->parts) {
                // A wedge lies where its middle is; anything else where it stands.
                const glm::vec4 at = part.mesh == platform::PartMesh::Sector ? part.local * glm::vec4(0.6f, 0, 0, 1)
                                                                             : part.local[3];
                if (glm::length(glm::vec2(at.x, at.z)) < 0.2f) continue;  // the centre joins every edge
                const float yaw = glm::degrees(std::atan2(at.x, at.z));  // clockwise from +Z
                const int edge = ((static_cast<int>(std::lround((yaw - 90.0f) / 60.0f)) % 6) + 6) % 6;
                EXPECT_EQ(code[static_cast<size_t>(edge)], '1') << name << " has a part towards edge " << edge;
            }
        }
    }
}

TEST(ModelCatalogue, BoardMeshesExistAndOddNamesDoNot) {
    engine::LogCapture log;
    ModelCatalogue catalogue;
    const char* known[] = {"hex_base",  "element_0",  "element_1", "element_2", "element_3",
                           "element_4", "element_5",  "indicator", "indicator_disabled",
                           "indicator_badge", "hex_holo", "tree", "house", "dust_wall", "dust_corner", "tutorial_arrow", "tutorial_rotate", "vehicle", "elements_000000", "elements_012345"};
    for (const char* name : known) {
        const platform::Model* model = catalogue.Find(name);
        ASSERT_NE(model, nullptr) << name;
        EXPECT_TRUE(HasTriangles(catalogue, *model)) << name;
    }
    EXPECT_TRUE(log.Warnings().empty());
    const char* unknown[] = {"",          "element_6",     "element_-1",      "element_1x",   "deco_0_100000",
                             "deco_6_100000", "deco_2_011111", "deco_2_1000000", "deco_2_12000", "deco_2_100a00",
                             "deco_22_10000", "Hex_Base",    "elements_01234",  "elements_0123456",
                             "elements_01234x", "elements_612345", "elements_-12345"};
    for (const char* name : unknown) {
        EXPECT_EQ(catalogue.Find(name), nullptr) << name;
        EXPECT_EQ(catalogue.Find(name), nullptr) << name;
    }
    EXPECT_EQ(log.Warnings().size(), std::size(unknown));  // one each, however often asked
}

std::vector<std::string> EveryModelName() {
    std::vector<std::string> names = {"hex_base",        "element_0",    "element_1",   "element_2",
                                      "element_3",       "element_4",    "element_5",   "indicator",
                                      "indicator_disabled", "indicator_badge", "hex_holo", "tree",
                                      "house",           "dust_wall",    "dust_corner", "tutorial_arrow",
                                      "tutorial_rotate", "vehicle",      "walker",      "trophy",
                                      "queue_backdrop",  "showcase_ground", "zone_pad", "zone_fill", "wall"};
    for (int kind = 1; kind <= 5; ++kind)
        for (const std::string& code : AllPatternCodes()) names.push_back("deco_" + std::to_string(kind) + "_" + code);
    return names;
}

// A model's parts baked into its meshes: every face keeps its light (the
// normal of a part stretched flat still stands on its face), faces its front
// the way its normal points, is drawn lit as in its shape unless another part
// hides it (the glow's shell still draws it), and is see-through exactly when
// its part is.
TEST(ModelCatalogue, BakedMeshesKeepEveryFaceOfTheirParts) {
    ModelCatalogue catalogue;
    for (const std::string& name : EveryModelName()) {
        SCOPED_TRACE(name);
        const platform::Model* model = catalogue.Find(name);
        ASSERT_NE(model, nullptr);
        size_t partLit[2] = {0, 0}, partAll[2] = {0, 0}, bakedLit[2] = {0, 0}, bakedAll[2] = {0, 0};
        for (const platform::ModelPart& part : model->parts) {
            const bool seeThrough = part.tint.a < platform::kOpaqueAlpha;
            partLit[seeThrough] += catalogue.Geometry(part.mesh).litIndexCount;
            partAll[seeThrough] += catalogue.Geometry(part.mesh).indices.size();
        }
        ASSERT_LE(model->pieces.size(), 2u);
        for (const platform::ModelPiece& piece : model->pieces) {
            EXPECT_FALSE(piece.placed);
            const platform::Mesh& mesh = catalogue.Baked(piece.mesh);
            bakedLit[piece.seeThrough] += mesh.litIndexCount;
            bakedAll[piece.seeThrough] += mesh.indices.size();
            for (const platform::Vertex& v : mesh.vertices) {
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                EXPECT_NEAR(glm::length(v.outline), 1.0f, 1e-4f);
                EXPECT_EQ(v.color.a < platform::kOpaqueAlpha, piece.seeThrough);
            }
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const platform::Vertex* corner[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                                     &mesh.vertices[mesh.indices[i + 2]]};
                const glm::vec3 face = glm::normalize(glm::cross(corner[1]->position - corner[0]->position,
                                                                 corner[2]->position - corner[0]->position));
                bool down = true;
                for (const platform::Vertex* v : corner) {
                    ASSERT_GT(glm::dot(face, v->normal), 0.999f) << "triangle " << i / 3;
                    down = down && v->normal.y < -0.999f;
                }
                if (down) {
                    EXPECT_GE(i, mesh.litIndexCount) << "triangle " << i / 3;
                }
            }
        }
        EXPECT_LE(bakedLit[0], partLit[0]);
        EXPECT_EQ(bakedLit[1], partLit[1]);
        for (int see = 0; see < 2; ++see) EXPECT_EQ(bakedAll[see], partAll[see]);
    }
    // A tree's trunk ends inside its crown: the six triangles of its top are
    // never seen lit, the rest of it is (it stands on the ground below the crown).
    const platform::Model& tree = *catalogue.Find("tree");
    const auto lit = [&](platform::PartMesh m) { return catalogue.Geometry(m).litIndexCount; };
    EXPECT_EQ(catalogue.Baked(tree.pieces[0].mesh).litIndexCount,
              lit(platform::PartMesh::Trunk) + lit(platform::PartMesh::Cone) - 6 * 3);
    // A house's roof stands on the top of its walls and covers it (its four
    // triangles, fanned from its centre); the walls below the roof's base plane still show.
    const platform::Model& house = *catalogue.Find("house");
    EXPECT_EQ(catalogue.Baked(house.pieces[0].mesh).litIndexCount,
              lit(platform::PartMesh::Box) + lit(platform::PartMesh::Roof) - 4 * 3);
}

// A tile's six elements are one model made of the six element models, element
// k from digit k turned by 60k - 30 onto its sector, as six element objects
// under the tile were. It is drawn from their meshes: however many
// combinations there are, none makes a mesh of its own.
TEST(ModelCatalogue, TileElementsAreTheSixElementsTurnedToTheirSectors) {
    engine::LogCapture log;
    ModelCatalogue catalogue;
    const platform::Model* element[6];
    for (int kind = 0; kind < 6; ++kind) {
        element[kind] = catalogue.Find("element_" + std::to_string(kind));
        ASSERT_NE(element[kind], nullptr);
        ASSERT_EQ(element[kind]->pieces.size(), 1u);
    }
    const size_t meshes = catalogue.BakedCount();
    std::vector<std::string> codes = {"012345", "530201", "111111", "000000"};
    unsigned seed = 11;
    for (int n = 0; n < 200; ++n) {
        std::string code;
        for (int k = 0; k < 6; ++k) {
            seed = seed * 1103515245u + 12345u;
            code += static_cast<char>('0' + (seed >> 16) % 6);
        }
        codes.push_back(code);
    }
    for (const std::string& code : codes) {
        const platform::Model* tile = catalogue.Find("elements_" + code);
        ASSERT_NE(tile, nullptr) << code;
        ASSERT_EQ(tile->pieces.size(), 6u) << code;
        float radius = 0;
        for (int k = 0; k < 6; ++k) {
            const platform::Model& one = *element[code[static_cast<size_t>(k)] - '0'];
            radius = std::max(radius, one.radius);
            const platform::ModelPiece& piece = tile->pieces[static_cast<size_t>(k)];
            EXPECT_EQ(piece.mesh, one.pieces[0].mesh) << code << " edge " << k;
            const engine::Mat4 turn = glm::mat4_cast(engine::YawRotation(60.0f * static_cast<float>(k) - 30.0f));
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    EXPECT_NEAR(piece.local[c][r], (turn * one.pieces[0].local)[c][r], 1e-6f) << code << " edge " << k;
        }
        EXPECT_NEAR(tile->radius, radius, 1e-5f) << code;
    }
    EXPECT_EQ(catalogue.BakedCount(), meshes);
    for (const char* odd : {"elements_", "elements_00000", "elements_0000000", "elements_000600", "elements_00a000"})
        EXPECT_EQ(catalogue.Find(odd), nullptr) << odd;
    EXPECT_EQ(log.Warnings().size(), 5u);
}

// The far view's forms: never more triangles than the full mesh, never
// reaching further (culling uses the full model's radius), see-through
// exactly when the full mesh is, and their own far form. Pieces with trees,
// furrows and strips lose at least a third of their lit triangles; a piece
// with nothing to simplify draws its full mesh.
TEST(ModelCatalogue, FarFormsAreLighterAndStayWithinTheirModel) {
    ModelCatalogue catalogue;
    for (const std::string& name : EveryModelName()) {
        SCOPED_TRACE(name);
        const platform::Model& model = *catalogue.Find(name);
        for (const platform::ModelPiece& piece : model.pieces) {
            const std::uint32_t far = catalogue.Far(piece.mesh);
            EXPECT_EQ(catalogue.Far(far), far);
            const platform::Mesh& full = catalogue.Baked(piece.mesh);
            const platform::Mesh& plain = catalogue.Baked(far);
            EXPECT_LE(plain.litIndexCount, full.litIndexCount);
            EXPECT_LE(plain.Radius(), model.radius + 1e-4f);
            for (const platform::Vertex& v : plain.vertices) EXPECT_EQ(v.color.a < platform::kOpaqueAlpha, piece.seeThrough);
        }
    }
    for (const char* name : {"deco_2_111111", "deco_1_110000", "deco_4_100100", "deco_5_111000", "tree"}) {
        SCOPED_TRACE(name);
        const std::uint32_t mesh = catalogue.Find(name)->pieces[0].mesh;
        EXPECT_LE(catalogue.Baked(catalogue.Far(mesh)).litIndexCount * 3, catalogue.Baked(mesh).litIndexCount * 2);
    }
    const std::uint32_t walls = catalogue.Find("wall")->pieces[0].mesh;
    EXPECT_EQ(catalogue.Far(walls), walls);
}

// The sparse forms, for regions of a board stepped down past the frame's
// budget: never more lit triangles than the far form nor reaching further,
// see-through exactly when the full mesh is; woods and towns keep their trees
// and houses (something stands above the ground) in at most 60% of the far
// form's triangles; the free cells keep their far form.
TEST(ModelCatalogue, SparseFormsKeepTreesAndHousesInFewerTriangles) {
    ModelCatalogue catalogue;
    for (const std::string& name : EveryModelName()) {
        SCOPED_TRACE(name);
        const platform::Model& model = *catalogue.Find(name);
        for (const platform::ModelPiece& piece : model.pieces) {
            const std::uint32_t sparse = catalogue.Sparse(piece.mesh);
            if (sparse == ModelCatalogue::kNoMesh) continue;
            const platform::Mesh& far = catalogue.Baked(catalogue.Far(piece.mesh));
            const platform::Mesh& plain = catalogue.Baked(sparse);
            EXPECT_LE(plain.litIndexCount, far.litIndexCount);
            EXPECT_LE(plain.Radius(), model.radius + 1e-4f);
            for (const platform::Vertex& v : plain.vertices) EXPECT_EQ(v.color.a < platform::kOpaqueAlpha, piece.seeThrough);
        }
    }
    for (const char* name : {"deco_2_111111", "deco_2_111000", "deco_3_111111", "deco_3_100000"}) {
        SCOPED_TRACE(name);
        const std::uint32_t mesh = catalogue.Find(name)->pieces[0].mesh;
        const platform::Mesh& sparse = catalogue.Baked(catalogue.Sparse(mesh));
        EXPECT_LE(sparse.litIndexCount * 5, catalogue.Baked(catalogue.Far(mesh)).litIndexCount * 3);
        float highest = 0;
        for (const platform::Vertex& v : sparse.vertices) highest = std::max(highest, v.position.y);
        EXPECT_GT(highest, 0.05f) << "nothing stands on the ground";
    }
    const std::uint32_t indicator = catalogue.Find("indicator")->pieces[0].mesh;
    EXPECT_EQ(catalogue.Sparse(indicator), catalogue.Far(indicator));
}

TEST(ModelCatalogue, PatternCodes) {
    const std::pair<const char*, bool> cases[] = {
        {"100000", true}, {"111111", true},  {"101010", true},  {"011111", false},
        {"10000", false}, {"1000000", false}, {"100020", false}, {"", false},
    };
    for (const auto& [code, valid] : cases) EXPECT_EQ(IsPatternCode(code), valid) << code;
}

}  // namespace
