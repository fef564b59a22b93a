// The renderer keeps the instances of renderers that did not change between
// frames. Each case changes the board the way the game does (move, turn,
// recolour, glow, deactivate, destroy, place, re-parent, hide by layer, keep
// moving then stand still) and checks that the very next frame of the kept
// renderer shows it: its picture must be the one a renderer seeing the scene
// for the first time draws, whether the kept renderer draws instances or
// writes them out as triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Canvas.h"
#include "engine/UiText.h"

namespace {

using render_fixture::AddTile;
using render_fixture::CellCentre;

constexpr int kWidth = 240, kHeight = 180;
constexpr int kHiddenLayer = 7;

size_t DifferingPixels(const platform::Image& a, const platform::Image& b) {
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
        differing += worst > 24;
    }
    return differing;
}

class RenderCache : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(offscreen.Open(kWidth, kHeight)) << offscreen.error;
        offscreen.renderer.farPixelsPerUnit = 0;  // every piece in full, so each change shows
        engine.Scenes().Register("Board", [this](engine::Scene& scene) {
            engine::Camera& camera = render_fixture::AddCamera(scene, {0, 0, 0}, 8);
            camera.cullingMask &= ~(1u << kHiddenLayer);
            unsigned seed = 7;
            for (int x = -3; x <= 3; ++x)
                for (int y = -2; y <= 2; ++y) {
                    int kinds[6];
                    for (int& k : kinds) {
                        seed = seed * 1103515245u + 12345u;
                        k = static_cast<int>((seed >> 16) % 6);
                    }
                    tiles.push_back(&AddTile(scene, x, y, kinds));
                }
        });
        engine.Scenes().LoadScene("Board");
        for (int i = 0; i < 3; ++i) Frame();
    }

    engine::Scene& scene() { return *engine.ActiveScene(); }
    engine::GameObject& centre() { return *tiles[tiles.size() / 2]; }
    engine::GameObject& child(engine::GameObject& tile, int i) {
        return tile.transform().Children()[static_cast<size_t>(i)]->gameObject();
    }
    engine::MeshRenderer& renderer(engine::GameObject& o) { return *o.GetComponent<engine::MeshRenderer>(); }

    // One frame of the game, drawn by the renderer that keeps what it drew.
    platform::Image Frame() {
        engine.RunFrame(1.0f / 60);
        return offscreen.Draw(engine);
    }
    // The same moment drawn by a renderer new to the scene.
    platform::Image Fresh() {
        platform::Renderer fresh;
        fresh.farPixelsPerUnit = offscreen.renderer.farPixelsPerUnit;
        std::string error;
        EXPECT_TRUE(fresh.Init(&error)) << error;
        fresh.Render(engine, kWidth, kHeight);
        return platform::Image::ReadFramebuffer(kWidth, kHeight);
    }

    engine::Engine engine;
    render_fixture::Offscreen offscreen;
    std::vector<engine::GameObject*> tiles;
};

struct Case {
    const char* name;
    std::function<void(RenderCache&)> prepare;  // may run frames of its own
    std::function<void(RenderCache&)> change;   // what the next frame must show
};

// Moves are upwards, so no piece comes to lie in the plane of another (where
// the draw order, not the cache, would decide what shows).
TEST_F(RenderCache, EveryChangeShowsInTheNextFrame) {
    const int forest[6] = {2, 2, 2, 2, 2, 2};
    const engine::Vec3 up(0, 0.6f, 0);
    auto nothing = [](RenderCache&) {};
    auto allGlow = [](RenderCache& t, bool on) {
        for (int i = 0; i < 6; ++i) t.renderer(t.child(t.centre(), i)).SetGlow(on);
    };
    const std::vector<Case> cases = {
        {"moved", nothing, [up](RenderCache& t) { t.centre().transform().SetPosition(CellCentre(0, 0) + up); }},
        {"turned", nothing, [](RenderCache& t) { t.centre().transform().SetLocalEulerAngles({0, 60, 0}); }},
        {"scaled from above", nothing, [](RenderCache& t) { t.centre().transform().SetLocalScale({1.4f, 1.4f, 1.4f}); }},
        {"recoloured", nothing, [](RenderCache& t) { t.renderer(t.centre()).SetColor(engine::Color(0.9f, 0.1f, 0.1f)); }},
        {"glow on", nothing, [allGlow](RenderCache& t) { allGlow(t, true); }},
        {"glow off a while later",
         [allGlow](RenderCache& t) {
             allGlow(t, true);
             for (int i = 0; i < 40; ++i) t.Frame();
         },
         [allGlow](RenderCache& t) { allGlow(t, false); }},
        {"glow colour", [allGlow](RenderCache& t) { allGlow(t, true); },
         [](RenderCache& t) {
             for (int i = 0; i < 6; ++i) t.renderer(t.child(t.centre(), i)).SetGlowColor(engine::Color(0.1f, 0.2f, 1.0f));
         }},
        {"mesh changed", nothing, [](RenderCache& t) { t.renderer(t.centre()).SetMesh("indicator_badge"); }},
        {"deactivated", nothing, [](RenderCache& t) { t.centre().SetActive(false); }},
        {"active again", [](RenderCache& t) { t.centre().SetActive(false); },
         [](RenderCache& t) { t.centre().SetActive(true); }},
        {"renderer disabled", nothing, [](RenderCache& t) { t.renderer(t.centre()).SetEnabled(false); }},
        {"destroyed", nothing, [](RenderCache& t) { t.scene().Destroy(t.centre()); }},
        {"one piece destroyed", nothing, [](RenderCache& t) { t.scene().Destroy(t.renderer(t.child(t.centre(), 2))); }},
        {"destroyed and replaced in one frame", nothing,
         [forest](RenderCache& t) {
             t.scene().Destroy(t.centre());
             AddTile(t.scene(), 0, 0, forest, engine::Color(0.3f, 0.3f, 0.9f));
         }},
        {"placed in a new cell", nothing, [forest](RenderCache& t) { AddTile(t.scene(), 0, 3, forest); }},
        {"re-parented, then its new parent moved",
         [](RenderCache& t) { t.child(t.centre(), 1).transform().SetParent(&t.tiles[t.tiles.size() / 2 + 1]->transform()); },
         [up](RenderCache& t) {
             engine::Transform& parent = t.tiles[t.tiles.size() / 2 + 1]->transform();
             parent.SetPosition(parent.Position() + up);
         }},
        {"a renderer's own pose moved", nothing,
         [up](RenderCache& t) {
             t.renderer(t.child(t.centre(), 2)).SetLocalPose(up, engine::Quat(1, 0, 0, 0), engine::Vec3(1));
         }},
        {"put on a hidden layer", nothing, [](RenderCache& t) { t.child(t.centre(), 3).SetLayer(kHiddenLayer); }},
        {"moved away and back",
         [](RenderCache& t) {
             t.centre().transform().SetPosition({60, 0, 60});
             t.Frame();
             t.Frame();
         },
         [up](RenderCache& t) { t.centre().transform().SetPosition(CellCentre(0, 0) + up); }},
        {"looked away a long while, then back",
         [](RenderCache& t) {
             engine::Transform& camera = engine::Camera::Main()->transform();
             camera.SetPosition(camera.Position() + engine::Vec3(200, 0, 0));
             for (int i = 0; i < 400; ++i) t.Frame();
             t.renderer(t.centre()).SetColor(engine::Color(0.9f, 0.1f, 0.1f));  // changed while out of sight
             t.Frame();
         },
         [](RenderCache&) {
             engine::Transform& camera = engine::Camera::Main()->transform();
             camera.SetPosition(camera.Position() - engine::Vec3(200, 0, 0));
         }},
        {"kept moving, stood still, then a neighbour changed",
         [up](RenderCache& t) {
             for (int i = 1; i <= 8; ++i) {
                 t.centre().transform().SetPosition(CellCentre(0, 0) + up * (0.1f * static_cast<float>(i)));
                 t.Frame();
             }
             for (uint64_t i = 0; i < platform::Renderer::kSettleFrames + 5; ++i) t.Frame();
         },
         [](RenderCache& t) { t.renderer(*t.tiles[t.tiles.size() / 2 + 1]).SetColor(engine::Color(0.2f, 0.2f, 0.2f)); }},
    };
    // Drawn as instances, and written out as triangles the way a software rasteriser gets them.
    for (const bool unrolled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (unrolled ? ", written out" : ", instanced"));
            offscreen.renderer.UnrollInstances(unrolled);
            tiles.clear();
            engine.Scenes().LoadScene("Board");
            for (int i = 0; i < 3; ++i) Frame();
            c.prepare(*this);
            const platform::Image before = Frame();
            c.change(*this);
            engine.RunFrame(1.0f / 60);
            EXPECT_TRUE(offscreen.renderer.RenderIfChanged(engine, kWidth, kHeight))
                << "drawing only what changed, the change is not drawn";
            const platform::Image after = platform::Image::ReadFramebuffer(kWidth, kHeight);
            EXPECT_GT(DifferingPixels(before, after), 5u) << "the change does not show at all";
            EXPECT_LE(DifferingPixels(after, Fresh()), 2u) << "the kept picture is not the scene's";
        }
    }
}

// What stands still is neither collected nor uploaded again; a change
// rebuilds only its own chunk; what keeps moving is collected alone, and
// goes back to a chunk once it stands; what is long out of sight keeps no
// instances.
TEST_F(RenderCache, OnlyWhatChangedIsDoneAgain) {
    const platform::RenderStats& stats = offscreen.renderer.Stats();
    for (uint64_t i = 0; i < platform::Renderer::kSettleFrames + 2; ++i) Frame();
    EXPECT_EQ(stats.instancesUploaded, 0u);
    EXPECT_EQ(stats.chunksRebuilt, 0u);
    EXPECT_EQ(stats.movingRenderers, 0u);
    EXPECT_GT(stats.instancesDrawn, 0u);

    renderer(centre()).SetGlow(true);
    Frame();
    EXPECT_EQ(stats.chunksRebuilt, 1u);
    EXPECT_EQ(stats.movingRenderers, 0u);
    EXPECT_EQ(stats.keptUploads, 1u);

    const size_t pieces = centre().GetComponentsInChildren<engine::MeshRenderer>().size();
    for (int i = 1; i <= 3; ++i) {
        centre().transform().SetPosition(CellCentre(0, 0) + engine::Vec3(0, 0.1f * static_cast<float>(i), 0));
        Frame();
    }
    EXPECT_EQ(stats.movingRenderers, pieces);
    EXPECT_EQ(stats.chunksRebuilt, 0u);
    EXPECT_EQ(stats.keptUploads, 0u);

    for (uint64_t i = 0; i < platform::Renderer::kSettleFrames + 2; ++i) Frame();
    EXPECT_EQ(stats.movingRenderers, 0u);
    EXPECT_EQ(stats.instancesUploaded, 0u);
    // Stood still that long, it goes back to its chunk with the next change anywhere.
    renderer(*tiles.front()).SetColor(engine::Color(0.2f, 0.2f, 0.2f));
    Frame();
    EXPECT_EQ(stats.movingRenderers, 0u);

    // Out of sight a while, the board's instances are let go; back in sight, made again.
    engine::Transform& camera = engine::Camera::Main()->transform();
    const size_t kept = stats.instancesKept;
    EXPECT_GE(kept, stats.instancesDrawn);
    camera.SetPosition(camera.Position() + engine::Vec3(200, 0, 0));
    for (int i = 0; i < 400; ++i) Frame();
    EXPECT_EQ(stats.instancesKept, 0u);
    camera.SetPosition(camera.Position() - engine::Vec3(200, 0, 0));
    Frame();
    EXPECT_EQ(stats.instancesKept, kept);
}

// A picture that would come out the same is not drawn again; each kind of
// change on screen is. The glow's breathing is ambient motion: it goes on
// while the player plays and stands after the quiet spell, until a touch.
TEST_F(RenderCache, OnlyAChangedPictureIsDrawnAgain) {
    auto draws = [this] {
        engine.RunFrame(1.0f / 60);
        return offscreen.renderer.RenderIfChanged(engine, kWidth, kHeight);
    };
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& label = scene().CreateObject("Label", &canvas.transform()).AddComponent<engine::UiText>();
    label.Stretch();
    label.text = "12";
    for (uint64_t i = 0; i < platform::Renderer::kSettleFrames + 2; ++i) draws();
    EXPECT_FALSE(draws());
    EXPECT_FALSE(draws());

    label.text = "13";
    EXPECT_TRUE(draws()) << "a label's new text";
    EXPECT_FALSE(draws());
    engine::Transform& camera = engine::Camera::Main()->transform();
    camera.SetPosition(camera.Position() + engine::Vec3(0.5f, 0, 0));
    EXPECT_TRUE(draws()) << "the camera moved";
    EXPECT_FALSE(draws());
    engine.GetScreen().width = kWidth - 10;
    EXPECT_TRUE(offscreen.renderer.RenderIfChanged(engine, kWidth - 10, kHeight)) << "the screen's size";
    engine.GetScreen().width = kWidth;
    EXPECT_TRUE(draws());

    engine.Ambient().SetPacing(true);
    renderer(centre()).SetGlow(true);
    EXPECT_TRUE(draws());
    EXPECT_TRUE(draws()) << "a glow breathes while the player plays";
    const int quietFrames = static_cast<int>(engine::Ambient::kQuietSpellSeconds * 60) + 30;
    int drawn = 0;
    for (int i = 0; i < quietFrames; ++i) drawn += draws() ? 1 : 0;
    EXPECT_LT(drawn, quietFrames / 2) << "slower once nobody touches";
    EXPECT_FALSE(draws()) << "still after the quiet spell";
    EXPECT_FALSE(draws());
    engine.Input().Submit(engine::TouchRecord{0, engine::FingerPhase::Began, {10, 10}});
    EXPECT_TRUE(draws()) << "a touch brings it back at once";
    EXPECT_TRUE(draws());
}

}  // namespace
