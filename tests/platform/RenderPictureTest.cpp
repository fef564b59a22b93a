// Fixed scenes rendered offscreen and compared with stored pictures. After a
// deliberate change of the looks, rerun with HEXVALE_UPDATE_GOLDEN=1 to store
// the new pictures, and look at them before committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "GoldenImage.h"
#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/ColourVision.h"
#include "engine/Log.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace {

using render_fixture::AddCamera;
using render_fixture::AddTile;
using render_fixture::CellCentre;

std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(HEXVALE_GOLDEN_DIR) / (name + ".png");
}

void ExpectMatchesGolden(const platform::Image& image, const std::string& name) {
    golden::ExpectMatches(image, GoldenPath(name));
}

class RenderPicture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(offscreen.Open(270, 480)) << offscreen.error;
    }

    platform::Image Render(engine::SceneManager::Builder build) {
        engine.Scenes().Register("Picture", std::move(build));
        engine.Scenes().LoadScene("Picture");
        engine.RunFrame(1.0f / 60);
        return offscreen.Draw(engine);
    }

    engine::LogCapture log;
    engine::Engine engine;
    render_fixture::Offscreen offscreen;
};

engine::GameObject& AddMesh(engine::Scene& scene, const std::string& mesh, const engine::Vec3& at) {
    engine::GameObject& object = scene.CreateObject(mesh);
    object.transform().SetPosition(at);
    object.AddComponent<engine::MeshRenderer>().SetMesh(mesh);
    return object;
}

// The start of a game: one empty tile, indicators on the free cells around it
// (one disabled with its offer badge), the holo under the chosen cell and the
// tutorial's marks.
TEST_F(RenderPicture, EmptyBoard) {
    const platform::Image image = Render([](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0}, 9);
        const int empty[6] = {0, 0, 0, 0, 0, 0};
        AddTile(scene, 0, 0, empty);
        const int cells[6][2] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};
        for (int i = 0; i < 6; ++i) {
            const engine::Vec3 at = CellCentre(cells[i][0], cells[i][1]);
            AddMesh(scene, i == 3 ? "indicator_disabled" : "indicator", at);
            if (i == 3) AddMesh(scene, "indicator_badge", at);
        }
        AddMesh(scene, "hex_holo", CellCentre(1, 1));
        // The tutorial's marks: the arrow over its target cell, the turning hint over the tile.
        AddMesh(scene, "tutorial_arrow", CellCentre(-1, 1) + engine::Vec3(0, 0.5f, 0));
        AddMesh(scene, "tutorial_rotate", engine::Vec3(0, 0.8f, 0));
    });
    ExpectMatchesGolden(image, "empty_board");
    EXPECT_TRUE(log.Warnings().empty());
}

// A handmade board of every kind, a glowing decoration piece, a score label,
// and the HUD's kinds of UI: a panel, a radial timer, Latin and Chinese text.
TEST_F(RenderPicture, HandmadeBoard) {
    // A score label rising from the tile just placed.
    offscreen.renderer.SetWorldLabelSource([](std::vector<platform::WorldLabel>& out) {
        out.push_back({CellCentre(1, 0) + engine::Vec3(0, 0.8f, 0), "+30 完美", engine::Color(1, 0.88f, 0.4f), 72});
    });
    const platform::Image image = Render([](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0.5f}, 10);
        const int tiles[][8] = {
            {0, 0, 2, 2, 0, 4, 1, 4},  {1, 1, 5, 5, 3, 3, 3, 0}, {1, 0, 1, 1, 1, 2, 2, 4},
            {0, 1, 3, 3, 3, 3, 3, 3},  {0, -1, 4, 0, 5, 4, 0, 5}, {-1, 0, 2, 2, 2, 2, 2, 2},
            {-1, 1, 1, 4, 1, 1, 4, 1}, {2, 0, 5, 0, 0, 5, 1, 1},  {-2, 0, 3, 2, 4, 3, 2, 4},
        };
        for (const auto& t : tiles) {
            const int kinds[6] = {t[2], t[3], t[4], t[5], t[6], t[7]};
            AddTile(scene, t[0], t[1], kinds);
        }
        engine::GameObject* forest = nullptr;
        for (engine::MeshRenderer* r : scene.Renderers())
            if (r->Mesh() == "deco_2_111111") forest = &r->gameObject();
        if (forest) forest->GetComponent<engine::MeshRenderer>()->SetGlow(true);

        engine::GameObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        engine::GameObject& panel = scene.CreateObject("Score panel", &canvasObject.transform());
        auto& image = panel.AddComponent<engine::UiImage>();
        image.color = engine::Color(1, 1, 1, 0.85f);
        image.SetAnchors({0.5f, 1}, {0.5f, 1}, {0.5f, 1});
        image.sizeDelta = {620, 170};
        image.SetAnchoredPosition({0, -60});
        engine::GameObject& score = scene.CreateObject("Score", &panel.transform());
        auto& text = score.AddComponent<engine::UiText>();
        text.Stretch();
        text.text = "Score 1250\n分数";
        text.fontSize = 64;
        text.color = engine::Color(0.25f, 0.3f, 0.4f);
        engine::GameObject& timer = scene.CreateObject("Timer", &canvasObject.transform());
        auto& ring = timer.AddComponent<engine::UiImage>();
        ring.color = engine::Color(0.98f, 0.65f, 0.3f);
        ring.fillMethod = engine::UiFillMethod::Radial360;
        ring.fillAmount = 0.7f;
        ring.SetAnchors({0, 0}, {0, 0}, {0, 0});
        ring.sizeDelta = {160, 160};
        ring.SetAnchoredPosition({60, 60});
    });
    ExpectMatchesGolden(image, "handmade_board");
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_GT(offscreen.renderer.DrawCalls(), 3);
}

// East is on the right of a camera looking north, and a finger on a drawn
// object picks that object: the picture and the camera's rays agree.
TEST_F(RenderPicture, EastIsOnTheRightAndRaysHitWhatIsDrawn) {
    const platform::Image image = Render([](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0}, 9);
        AddMesh(scene, "indicator_badge", {1.5f, 0, 0}).transform().SetLocalScale({2, 2, 2});
    });
    // The badge's gold, found by its strong red over blue.
    engine::Vec2 sum(0, 0);
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[0] > 200 && p[2] < 150) {
                sum += engine::Vec2(x, image.height - 1 - y);  // screen pixels grow upwards
                ++count;
            }
        }
    ASSERT_GT(count, 50);
    const engine::Vec2 centre = sum / static_cast<float>(count);
    EXPECT_GT(centre.x, image.width * 0.6f);
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 projected = camera->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_NEAR(projected.x, centre.x, 6.0f);
    EXPECT_NEAR(projected.y, centre.y, 6.0f);
    const engine::Ray ray = camera->ScreenPointToRay(centre);
    const engine::Vec3 ground = ray.At(-ray.origin.y / ray.direction.y);
    EXPECT_NEAR(ground.x, 1.5f, 0.25f);
    EXPECT_NEAR(ground.z, 0.0f, 0.25f);
}

// Names the renderer does not know draw nothing and are reported once each.
// A score label of a tile at the screen's edge is moved inwards, whole:
// its pure colour is drawn, and only inside a margin from the edges.
TEST_F(RenderPicture, ScoreLabelsAtTheEdgeStayWhollyOnTheScreen) {
    const engine::Color gold(1, 0.2f, 1);  // a colour nothing else in the picture has
    for (const engine::Vec3 at : {engine::Vec3(7, 0, 0), engine::Vec3(-7, 0, 0), engine::Vec3(0, 0, 9)}) {
        SCOPED_TRACE(at.x + at.z);
        offscreen.renderer.SetWorldLabelSource([&](std::vector<platform::WorldLabel>& out) {
            out.push_back({at, "+120 完美", gold, 72});
        });
        const platform::Image image = Render([](engine::Scene& scene) { AddCamera(scene, {0, 0, 0}, 10); });
        int drawn = 0, atEdge = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                if (p[0] < 230 || p[1] > 80 || p[2] < 230) continue;
                ++drawn;
                atEdge += x < 2 || x >= image.width - 2 || y < 2 || y >= image.height - 2;
            }
        EXPECT_GT(drawn, 100);
        EXPECT_EQ(atEdge, 0);
    }
}

// A model with see-through parts is drawn in both passes (a tree and its
// shadow, two instances), and a glowing one shows the shell of both.
TEST_F(RenderPicture, BakedModelsDrawTheirOpaqueAndSeeThroughParts) {
    const platform::RenderStats& stats = offscreen.renderer.Stats();
    const platform::Image bare = Render([](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0}, 3);
        AddMesh(scene, "tree", {0, 0, 0}).transform().SetLocalScale({1.5f, 4, 1.5f});
    });
    EXPECT_EQ(stats.instancesDrawn, 2u);
    EXPECT_EQ(stats.worldDraws, 2u);
    engine::MeshRenderer& tree = *engine.ActiveScene()->Renderers().front();
    tree.SetColor(engine::Color(1, 1, 1, 0.5f));  // faded: both halves see-through
    engine.RunFrame(1.0f / 60);
    const platform::Image faded = offscreen.Draw(engine);
    EXPECT_EQ(stats.instancesDrawn, 2u);
    tree.SetColor(engine::Color(1, 1, 1, 1));
    tree.SetGlow(true);
    engine.RunFrame(1.0f / 60);
    const platform::Image glowing = offscreen.Draw(engine);
    EXPECT_EQ(stats.instancesDrawn, 4u);
    EXPECT_EQ(stats.worldDraws, 4u);
    auto differing = [](const platform::Image& a, const platform::Image& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) n += std::abs(a.rgba[i] - b.rgba[i]) > 24;
        return n;
    };
    EXPECT_GT(differing(bare, faded), 50u);
    EXPECT_GT(differing(bare, glowing), 50u);
}

// A tile's six elements drawn by one renderer look like six renderers of one element each.
TEST_F(RenderPicture, ElementsOfATileDrawnTogetherLookLikeEachAlone) {
    const int kinds[6] = {0, 1, 2, 3, 4, 5};
    auto board = [&kinds](bool together) {
        return [&kinds, together](engine::Scene& scene) {
            AddCamera(scene, {0, 0, 0}, 3.5f);
            engine::GameObject& tile = AddTile(scene, 0, 0, kinds);
            tile.transform().SetLocalEulerAngles({0, 60, 0});
            if (!together) return;
            std::string code;
            for (auto* child : tile.transform().Children()) {
                const std::string& mesh = child->gameObject().GetComponent<engine::MeshRenderer>()->Mesh();
                if (mesh.rfind("element_", 0) != 0) continue;
                code += mesh.substr(8);
                scene.Destroy(child->gameObject());
            }
            ASSERT_EQ(code, "012345");
            AddMesh(scene, "elements_" + code, {0, 0, 0}).transform().SetParent(&tile.transform(), false);
        };
    };
    const platform::Image alone = Render(board(false));
    const size_t drawnAlone = offscreen.renderer.Stats().instancesDrawn;
    const platform::Image together = Render(board(true));
    EXPECT_EQ(offscreen.renderer.Stats().instancesDrawn, drawnAlone);
    size_t differing = 0;
    for (size_t i = 0; i < alone.rgba.size(); ++i) differing += std::abs(alone.rgba[i] - together.rgba[i]) > 24;
    EXPECT_LE(differing, 4u);
    EXPECT_TRUE(log.Warnings().empty());
}

// Zoomed far out, the board is drawn from the plainer far forms: far fewer
// triangles, the same picture to within a few scattered pixels. Close up
// nothing changes.
TEST_F(RenderPicture, FarViewDrawsPlainerFormsThatLookTheSame) {
    const int kinds[][6] = {{2, 2, 2, 2, 2, 2}, {1, 1, 3, 3, 4, 0}, {5, 1, 1, 5, 2, 2}, {3, 3, 3, 1, 1, 1}};
    platform::Renderer& renderer = offscreen.renderer;
    const platform::RenderStats& stats = renderer.Stats();
    renderer.distantPixelsPerUnit = 0;
    for (const float distance : {22.0f, 6.0f}) {
        SCOPED_TRACE(distance);
        renderer.farPixelsPerUnit = 0;
        const platform::Image full = Render([&kinds, distance](engine::Scene& scene) {
            AddCamera(scene, {0, 0, 0}, distance);
            for (int x = -5; x <= 5; ++x)
                for (int y = -5; y <= 5; ++y) AddTile(scene, x, y, kinds[static_cast<size_t>((x * 7 + y * 3) & 3)]);
        });
        const size_t fullTriangles = stats.trianglesDrawn;
        renderer.farPixelsPerUnit = 30;
        engine.RunFrame(1.0f / 60);
        const platform::Image plain = offscreen.Draw(engine);
        size_t differing = 0;
        for (size_t i = 0; i < full.rgba.size(); i += 4) {
            int most = 0;
            for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(full.rgba[i + c] - plain.rgba[i + c]));
            differing += most > 24;
        }
        if (distance > 10) {
            EXPECT_LT(stats.trianglesDrawn * 10, fullTriangles * 6);
            EXPECT_LT(differing, full.rgba.size() / 4 / 25);  // under 4% of the pixels, at the rims of flattened slabs
        } else {
            EXPECT_EQ(stats.trianglesDrawn, fullTriangles);
            EXPECT_EQ(differing, 0u);
        }
    }
}

// Seen from very far, only what lies flat on the ground is drawn: a few
// triangles a tile (its base's top, its wedges, its road and river strips and hubs),
// the same ground colours where the board was.
TEST_F(RenderPicture, DistantViewDrawsOnlyTheGround) {
    const int kinds[][6] = {{2, 2, 2, 2, 2, 2}, {1, 1, 3, 3, 4, 4}, {5, 1, 1, 5, 2, 0}, {3, 3, 3, 1, 1, 1}};
    platform::Renderer& renderer = offscreen.renderer;
    const platform::RenderStats& stats = renderer.Stats();
    renderer.distantPixelsPerUnit = 0;
    const int tiles = 11 * 11;
    const platform::Image far = Render([&kinds](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0}, 22.0f);
        for (int x = -5; x <= 5; ++x)
            for (int y = -5; y <= 5; ++y) AddTile(scene, x, y, kinds[static_cast<size_t>((x * 7 + y * 3) & 3)]);
    });
    const size_t farTriangles = stats.trianglesDrawn;
    renderer.distantPixelsPerUnit = 1000;
    engine.RunFrame(1.0f / 60);
    const platform::Image distant = offscreen.Draw(engine);
    EXPECT_LT(stats.trianglesDrawn * 4, farTriangles);
    EXPECT_LE(stats.trianglesDrawn, static_cast<size_t>(tiles) * 20);
    size_t board = 0, differing = 0;
    for (size_t i = 0; i < far.rgba.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(far.rgba[i + c] - distant.rgba[i + c]));
        board += far.rgba[i] != far.rgba[0] || far.rgba[i + 1] != far.rgba[1] || far.rgba[i + 2] != far.rgba[2];
        differing += most > 24;
    }
    EXPECT_GT(board, far.rgba.size() / 4 / 4);
    EXPECT_LT(differing, board / 2) << "the ground no longer looks like the board";
}

// Past the frame's triangle budget the farthest regions step down, to the
// distant forms and then to a picture of their ground (two triangles a
// region), as do regions seen at a pixel or two a unit: the frame keeps
// within the budget and the ground keeps its colours. A tile changed in a
// region drawn as a picture is drawn again.
TEST_F(RenderPicture, ABoardPastTheTriangleBudgetStepsFarRegionsDownAndLooksTheSame) {
    const int kinds[][6] = {{2, 2, 2, 2, 2, 2}, {1, 1, 3, 3, 4, 4}, {5, 1, 1, 5, 2, 0}, {3, 3, 3, 1, 1, 1}};
    platform::Renderer& renderer = offscreen.renderer;
    const platform::RenderStats& stats = renderer.Stats();
    renderer.distantPixelsPerUnit = 1000;  // every view distant: the picture to compare with
    renderer.triangleBudget = 0;
    renderer.groundPixelsPerUnit = 0;
    engine::GameObject* changing = nullptr;
    const platform::Image distant = Render([&kinds, &changing](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0}, 80.0f);  // a tile some eight pixels across
        for (int x = -12; x <= 12; ++x)
            for (int y = -10; y <= 10; ++y) {
                engine::GameObject& tile = AddTile(scene, x, y, kinds[static_cast<size_t>((x * 7 + y * 3) & 3)]);
                if (x == 0 && y == 9) changing = &tile;
            }
    });
    const size_t distantTriangles = stats.trianglesDrawn;
    ASSERT_EQ(stats.groundSquares, 0u);
    // Blocks of 8 x 8 pixels whose mean colour moved: the ground's texture
    // may shift by a pixel at the edges of cells, not its colours.
    const int width = offscreen.window.PixelWidth(), height = offscreen.window.PixelHeight();
    auto movedBlocks = [&distant, width, height](const platform::Image& image) {
        size_t moved = 0;
        for (int by = 0; by + 8 <= height; by += 8)
            for (int bx = 0; bx + 8 <= width; bx += 8) {
                int sum[2][3] = {};
                for (int y = by; y < by + 8; ++y)
                    for (int x = bx; x < bx + 8; ++x)
                        for (int c = 0; c < 3; ++c) {
                            const size_t at = static_cast<size_t>((y * width + x) * 4 + c);
                            sum[0][c] += distant.rgba[at];
                            sum[1][c] += image.rgba[at];
                        }
                int most = 0;
                for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(sum[0][c] - sum[1][c]) / 64);
                moved += most > 12;
            }
        return moved;
    };
    const size_t blocks = static_cast<size_t>((width / 8) * (height / 8));
    struct Case {
        size_t budget;
        float groundPixels;
    };
    for (const Case& c : {Case{distantTriangles / 2, 0}, Case{0, 1000}, Case{1, 0}}) {
        SCOPED_TRACE(c.budget);
        const size_t budget = c.budget ? c.budget : distantTriangles;
        renderer.triangleBudget = c.budget;
        renderer.groundPixelsPerUnit = c.groundPixels;
        engine.RunFrame(1.0f / 60);
        const platform::Image stepped = offscreen.Draw(engine);
        EXPECT_GT(stats.groundSquares, 0u);
        EXPECT_LE(stats.trianglesDrawn, std::max(budget, stats.groundSquares * 2));
        EXPECT_LT(movedBlocks(stepped), blocks / 50) << "the ground no longer looks like the board";
    }
    // Every region a picture; a tile far at the back turns to water.
    ASSERT_NE(changing, nullptr);
    const size_t squares = stats.groundSquares;
    const platform::Image before = offscreen.Draw(engine);
    EXPECT_FALSE(renderer.RenderIfChanged(engine, offscreen.window.PixelWidth(), offscreen.window.PixelHeight()));
    for (engine::MeshRenderer* element : changing->GetComponentsInChildren<engine::MeshRenderer>())
        if (element->Mesh().rfind("element_", 0) == 0) element->SetMesh("element_3");
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(renderer.RenderIfChanged(engine, offscreen.window.PixelWidth(), offscreen.window.PixelHeight()));
    EXPECT_GT(stats.groundsPainted, 0u);
    EXPECT_EQ(stats.groundSquares, squares);
    const platform::Image after = platform::Image::ReadFramebuffer(offscreen.window.PixelWidth(), offscreen.window.PixelHeight());
    EXPECT_NE(before.rgba, after.rgba);
    // Nearer, in the far forms, a budget of two thirds steps regions down to
    // the sparse forms (their trees and houses kept) before any is a picture.
    renderer.triangleBudget = 0;
    renderer.distantPixelsPerUnit = 6;
    renderer.groundPixelsPerUnit = 2;
    engine::Camera::Main()->transform().SetPosition(engine::Camera::Main()->transform().Forward() * -40.0f);
    engine.RunFrame(1.0f / 60);
    offscreen.Draw(engine);
    const size_t farTriangles = stats.trianglesDrawn;
    renderer.triangleBudget = farTriangles * 2 / 3;
    engine.RunFrame(1.0f / 60);
    offscreen.Draw(engine);
    EXPECT_GT(stats.regionsStepped, 0u);
    EXPECT_EQ(stats.groundSquares, 0u);
    EXPECT_LE(stats.trianglesDrawn, farTriangles * 2 / 3);
    // Close up, the same board draws in full, within the budget.
    renderer.triangleBudget = 60000;
    engine::Camera::Main()->transform().SetPosition(engine::Camera::Main()->transform().Forward() * -6.0f);
    engine.RunFrame(1.0f / 60);
    offscreen.Draw(engine);
    EXPECT_EQ(stats.regionsStepped, 0u);
    EXPECT_EQ(stats.groundSquares, 0u);
    EXPECT_LE(stats.trianglesDrawn, 60000u);
}

// A region no longer drawn as the picture of its ground gives its slot of
// the atlas back after a while (the atlas's pages go with the last), without
// drawing anything meanwhile; drawn so again, it is painted again and looks
// as it did.
TEST_F(RenderPicture, AGroundPictureNotDrawnAWhileGivesItsSlotBackAndComesBackTheSame) {
    const int kinds[][6] = {{2, 2, 2, 2, 2, 2}, {1, 1, 3, 3, 4, 4}, {5, 1, 1, 5, 2, 0}, {3, 3, 3, 1, 1, 1}};
    platform::Renderer& renderer = offscreen.renderer;
    const platform::RenderStats& stats = renderer.Stats();
    renderer.distantPixelsPerUnit = 1000;
    renderer.groundPixelsPerUnit = 1000;  // every region a picture
    const platform::Image pictures = Render([&kinds](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0}, 80.0f);
        for (int x = -12; x <= 12; ++x)
            for (int y = -10; y <= 10; ++y) AddTile(scene, x, y, kinds[static_cast<size_t>((x * 7 + y * 3) & 3)]);
    });
    const size_t squares = stats.groundSquares, slots = stats.groundSlots;
    ASSERT_GT(squares, 1u);
    EXPECT_EQ(slots, squares) << "one slot a picture";
    EXPECT_GT(stats.groundPages, 0u);

    renderer.groundPixelsPerUnit = 0;  // drawn as meshes
    const int width = offscreen.window.PixelWidth(), height = offscreen.window.PixelHeight();
    EXPECT_TRUE(renderer.RenderIfChanged(engine, width, height));
    EXPECT_EQ(stats.groundSquares, 0u);
    size_t redrawn = 0;
    for (int frame = 0; frame < 400; ++frame) redrawn += renderer.RenderIfChanged(engine, width, height);
    EXPECT_EQ(redrawn, 0u) << "letting the pictures go changed what is seen";
    EXPECT_EQ(stats.groundSlots, 0u);
    EXPECT_EQ(stats.groundPages, 0u);

    renderer.groundPixelsPerUnit = 1000;
    EXPECT_TRUE(renderer.RenderIfChanged(engine, width, height));
    EXPECT_EQ(stats.groundsPainted, squares);
    EXPECT_EQ(stats.groundSlots, slots);
    const platform::Image back = platform::Image::ReadFramebuffer(width, height);
    EXPECT_TRUE(back.rgba == pictures.rgba) << "the pictures painted again differ";
    EXPECT_FALSE(renderer.RenderIfChanged(engine, width, height));
}

// The queue's tiles stand far below the board in the same columns: a camera on
// the board draws none of them, and the queue's camera none of the board.
TEST_F(RenderPicture, WhatStandsFarBelowTheBoardIsNotDrawnWithIt) {
    const int kinds[6] = {1, 2, 3, 4, 5, 0};
    Render([&kinds](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0}, 4);
        AddTile(scene, 0, 0, kinds);
    });
    const size_t alone = offscreen.renderer.Stats().instancesDrawn;
    Render([&kinds](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0}, 4);
        AddTile(scene, 0, 0, kinds);
        AddTile(scene, 0, 0, kinds).transform().SetPosition(CellCentre(0, 0) + engine::Vec3(0, -5000, 0));
    });
    EXPECT_EQ(offscreen.renderer.Stats().instancesDrawn, alone);
}

TEST_F(RenderPicture, UnknownMeshDrawsNothingAndWarnsOnce) {
    const platform::Image sky = Render([](engine::Scene& scene) { AddCamera(scene, {0, 0, 0}, 9); });
    engine::Scene* scene = engine.ActiveScene();
    AddMesh(*scene, "castle", {0, 0, 0});
    AddMesh(*scene, "castle", {1.5f, 0, 0});
    AddMesh(*scene, "deco_3_011000", {0, 0, 1.7f});  // no leading 1: not a pattern code
    const platform::Image image = offscreen.Draw(engine);
    offscreen.Draw(engine);
    EXPECT_EQ(image.rgba, sky.rgba);
    EXPECT_EQ(offscreen.renderer.DrawCalls(), 0);
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"castle\""));
}

}  // namespace

namespace {

// A long text in a narrow dark box over the sky: how many of its white
// pixels fall in columns outside the box.
int WhiteColumnsOutsideTheBox(const platform::Image& image) {
    int boxLeft = image.width, boxRight = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[0] < 40 && p[1] < 40 && p[2] < 40) boxLeft = std::min(boxLeft, x), boxRight = std::max(boxRight, x);
        }
    int outside = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[0] > 235 && p[1] > 235 && p[2] > 235 && (x < boxLeft || x > boxRight)) ++outside;
        }
    return boxRight < 0 ? -1 : outside;
}

}  // namespace

// A count or score that grew long shrinks to its box instead of running over
// the buttons beside it; one that fits keeps its size.
TEST_F(RenderPicture, BestFitTextShrinksIntoItsBoxOnly) {
    struct Case {
        const char* text;
        bool bestFit;
        bool spillsOver;
    };
    const Case cases[] = {{"1234567/8901234", false, true}, {"1234567/8901234", true, false}};
    for (const Case& c : cases) {
        const platform::Image image = Render([&c](engine::Scene& scene) {
            AddCamera(scene, {0, 0, 0}, 9);
            engine::GameObject& canvasObject = scene.CreateObject("Canvas");
            canvasObject.AddComponent<engine::Canvas>();
            engine::GameObject& box = scene.CreateObject("Box", &canvasObject.transform());
            auto& image = box.AddComponent<engine::UiImage>();
            image.color = engine::Color(0, 0, 0);
            image.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
            image.sizeDelta = {300, 140};
            engine::GameObject& label = scene.CreateObject("Count", &box.transform());
            auto& text = label.AddComponent<engine::UiText>();
            text.Stretch();
            text.text = c.text;
            text.fontSize = 96;
            text.color = engine::Color(1, 1, 1);
            text.bestFit = c.bestFit;
        });
        const int outside = WhiteColumnsOutsideTheBox(image);
        ASSERT_GE(outside, 0) << "no box drawn";
        if (c.spillsOver) {
            EXPECT_GT(outside, 20) << c.text;
        } else {
            EXPECT_EQ(outside, 0) << c.text;
        }
    }
}

namespace {

// The colour-blind-safe scheme redraws what is on screen at once: the board's
// baked colours change while it shows, and switching back gives the same
// picture as before.
TEST_F(RenderPicture, TheColourBlindSchemeRedrawsTheBoardAndBack) {
    const auto build = [](engine::Scene& scene) {
        AddCamera(scene, {0, 0, 0.5f}, 6);
        const int kinds[][6] = {{1, 1, 2, 2, 4, 4}, {5, 5, 3, 3, 0, 4}};
        AddTile(scene, 0, 0, kinds[0]);
        AddTile(scene, 1, 0, kinds[1]);
    };
    const platform::Image usual = Render(build);
    engine::ColourVision::SetSafe(true);
    engine.RunFrame(1.0f / 60);
    const platform::Image safe = offscreen.Draw(engine);
    engine::ColourVision::SetSafe(false);
    engine.RunFrame(1.0f / 60);
    const platform::Image back = offscreen.Draw(engine);
    size_t changed = 0, returned = 0;
    for (size_t i = 0; i + 2 < usual.rgba.size(); i += 4) {
        changed += std::abs(usual.rgba[i] - safe.rgba[i]) + std::abs(usual.rgba[i + 1] - safe.rgba[i + 1]) > 40;
        returned += std::abs(usual.rgba[i] - back.rgba[i]) + std::abs(usual.rgba[i + 1] - back.rgba[i + 1]) > 40;
    }
    const size_t pixels = usual.rgba.size() / 4;
    EXPECT_GT(changed, pixels / 20) << "the safe scheme left the board as it was";
    EXPECT_LT(returned, pixels / 500) << "the usual scheme did not come back";
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
