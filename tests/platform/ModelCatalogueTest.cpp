#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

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
    if (model.parts.empty() || model.radius <= 0 || model.radius > platform::kLargestModelRadius) return false;
    for (const platform::ModelPart& part : model.parts)
        if (catalogue.Geometry(part.mesh).Empty()) return false;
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

// A tile's elements drawn as one model are the six single elements, sector k
// turned by 60k - 30, as six element objects under the tile were.
TEST(ModelCatalogue, TileElementsAreTheSixElementsTurnedToTheirSectors) {
    ModelCatalogue catalogue;
    for (const std::string digits : {"012345", "530201", "111111", "000000"}) {
        const platform::Model* all = catalogue.Find("elements_" + digits);
        ASSERT_NE(all, nullptr) << digits;
        std::vector<platform::ModelPart> expected;
        float radius = 0;
        for (int k = 0; k < 6; ++k) {
            const platform::Model* one = catalogue.Find(std::string("element_") + digits[static_cast<size_t>(k)]);
            ASSERT_NE(one, nullptr);
            radius = std::max(radius, one->radius);
            const engine::Mat4 turn = glm::mat4_cast(engine::YawRotation(60.0f * static_cast<float>(k) - 30.0f));
            for (platform::ModelPart part : one->parts) {
                part.local = turn * part.local;
                expected.push_back(part);
            }
        }
        ASSERT_EQ(all->parts.size(), expected.size()) << digits;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(all->parts[i].mesh, expected[i].mesh) << digits << " part " << i;
            EXPECT_EQ(all->parts[i].tint, expected[i].tint) << digits << " part " << i;
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    EXPECT_NEAR(all->parts[i].local[c][r], expected[i].local[c][r], 1e-6f) << digits << " part " << i;
        }
        EXPECT_NEAR(all->radius, radius, 1e-5f) << digits;
    }
}

TEST(ModelCatalogue, PatternCodes) {
    const std::pair<const char*, bool> cases[] = {
        {"100000", true}, {"111111", true},  {"101010", true},  {"011111", false},
        {"10000", false}, {"1000000", false}, {"100020", false}, {"", false},
    };
    for (const auto& [code, valid] : cases) EXPECT_EQ(IsPatternCode(code), valid) << code;
}

}  // namespace
