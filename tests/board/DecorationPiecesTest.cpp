// The small visual pieces of the board: landscape colours, tile lift curves,
// placement dust, trees, idle pulses and spins, and the showcase board.
#include <gtest/gtest.h>

#include <cmath>

#include "DecorationFixture.h"
#include "board/ColorGradientChanger.h"
#include "board/PlaceParticleConfigurator.h"
#include "board/RotateAroundAxis.h"
#include "board/ScaleChange.h"
#include "board/TileCreativeBuilder.h"
#include "board/Tree.h"
#include "content/DecorationContent.h"
#include "engine/Ease.h"
#include "engine/Noise.h"
#include "board/CameraController.h"

namespace decorationtest {
namespace {

using game::board::ColorGradientChanger;

// Both keys hold the same colour, so the result does not depend on where the noise samples the
// gradient. A test can then tell which gradient was picked from the colour alone.
engine::Gradient Solid(const engine::Color& c) { return engine::Gradient({{c, 0.0f}, {c, 1.0f}}); }

class DecorationPieces : public DecorationFixture {
protected:
    // Gives the three sky gradients one pure colour each: red, green and blue for the first,
    // second and third. The tile gradient runs from black to white, so its red channel equals the
    // sampled noise value.
    ColorGradientChanger& AddColors() {
        auto& colors = scene().CreateObject("Colors").AddComponent<ColorGradientChanger>();
        colors.cameraGradient = Solid({1, 0, 0});
        colors.cameraGradient2 = Solid({0, 1, 0});
        colors.cameraGradient3 = Solid({0, 0, 1});
        colors.tileGradient = engine::Gradient({{{0, 0, 0}, 0.0f}, {{1, 1, 1}, 1.0f}});  // red channel = noise
        return colors;
    }
    // Each frame lasts exactly one fixed step, 0.02 s, so step counts convert directly to time: 5
    // steps are 0.1 s and 50 steps are one second.
    void FixedSteps(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(engine::Time::kFixedDeltaTime);
    }
};

TEST_F(DecorationPieces, SkyGradientFollowsTheBackgroundSetting) {
    ColorGradientChanger& colors = AddColors();
    const engine::Vec3 at{12.0f, 0.0f, -30.0f};

    // Missing: stored as 0, which is the second gradient.
    EXPECT_EQ(colors.GiveCameraGradientValue(at), engine::Color(0, 1, 0));
    // The fallback of -1 would come back if the key were still missing, so reading 0 proves that
    // asking for the colour wrote the default.
    EXPECT_EQ(engine.Preferences().GetInt(game::PlayerPrefsData::BgKey, -1), 0);

    struct Case {
        int background;
        engine::Color sky;
    };
    // Setting 1 selects the first gradient (red) and 2 the third (blue). Setting 0 and values
    // outside the range, such as 3 and -1, select the second (green).
    const Case cases[] = {{0, {0, 1, 0}}, {1, {1, 0, 0}}, {2, {0, 0, 1}}, {3, {0, 1, 0}}, {-1, {0, 1, 0}}};
    for (const Case& c : cases) {
        engine.Preferences().SetInt(game::PlayerPrefsData::BgKey, c.background);
        EXPECT_EQ(colors.GiveCameraGradientValue(at), c.sky) << c.background;
    }
}

TEST_F(DecorationPieces, ColoursComeFromNoiseAtTheirOwnScale) {
    ColorGradientChanger& colors = AddColors();
    // No background is stored here, so the sky uses the second gradient. Swapping in the
    // black-to-white ramp makes its red channel readable as noise too.
    colors.cameraGradient2 = colors.tileGradient;
    const engine::Vec3 at{13.7f, 0.0f, -4.2f};
    // The tile colour samples noise at a tenth of the world position: x 13.7 becomes 1.37 and z
    // -4.2 becomes -0.42. The sky uses a fiftieth, giving 0.274 and -0.084, so it changes more
    // slowly across the board.
    EXPECT_NEAR(colors.GiveTileGradientValue(at).r, engine::PerlinNoise(1.37f, -0.42f), 1e-5f);
    EXPECT_NEAR(colors.GiveCameraGradientValue(at).r, engine::PerlinNoise(0.274f, -0.084f), 1e-5f);
}

TEST_F(DecorationPieces, TileBaseTakesTheColourOfItsPlaceOnlyWithTheService) {
    // This tile must be coloured before AddColors runs, while no colour service exists yet.
    Tile& lonely = Build({0, 0, 0, 0, 0, 0});
    lonely.SetColor();
    EXPECT_EQ(lonely.meshRenderer->GetColor(), engine::Color());  // no service: untouched

    ColorGradientChanger& colors = AddColors();
    Tile& tile = Build({0, 0, 0, 0, 0, 0});
    tile.transform().SetPosition({7.5f, 0.0f, 2.6f});
    tile.SetColor();
    EXPECT_EQ(tile.meshRenderer->GetColor(), colors.GiveTileGradientValue({7.5f, 0.0f, 2.6f}));
}

TEST_F(DecorationPieces, TileCurvesLiftFromTheStartHeightAndSettleBack) {
    Tile& tile = Build({0, 0, 0, 0, 0, 0});
    tile.transform().SetPosition({3.0f, 0.5f, 1.0f});
    const game::board::TileCurveData& curves = *tile.tileCurveData;

    tile.PlayTileCloseUpAnimation();  // 0.1 s wait, then 0.2 s of the close-up curve
    FixedSteps(5);
    EXPECT_FLOAT_EQ(tile.transform().Position().y, 0.5f);  // still waiting
    FixedSteps(5);                                          // halfway through the curve
    // The lift curve is sampled at eased progress, not at plain time. Ten steps are 0.2 s; less
    // the 0.1 s wait, that leaves 0.1 s of the 0.2 s curve, so progress is 0.5 before easing.
    const float eased = engine::EaseValue(engine::Ease::OutFlash, 0.5f);
    EXPECT_NEAR(tile.transform().Position().y, 0.5f + curves.closeUpCurve.Evaluate(eased), 1e-4f);
    EXPECT_GT(tile.transform().Position().y, 0.5f);

    // Asked again while it moves: ignored, so it does not start from mid-air.
    tile.PlayTileFarUpAnimation();
    tile.PlayCurrentAnimation();
    // Another 0.4 s is far more than the 0.1 s the close-up still needs. The tile must end at its
    // starting height of 0.5, with x and z unchanged.
    FixedSteps(20);
    EXPECT_FALSE(engine.Tweens().IsTweening(&tile.transform()));
    EXPECT_FLOAT_EQ(tile.transform().Position().y, 0.5f);
    EXPECT_FLOAT_EQ(tile.transform().Position().x, 3.0f);
    EXPECT_FLOAT_EQ(tile.transform().Position().z, 1.0f);

    tile.PlayCurrentAnimation();  // at once, pressing the tile down
    FixedSteps(3);
    EXPECT_LT(tile.transform().Position().y, 0.5f);
    FixedSteps(10);
    EXPECT_FLOAT_EQ(tile.transform().Position().y, 0.5f);
}

TEST_F(DecorationPieces, DustWallsStandWhereNeighboursAre) {
    game::board::PlaceParticleConfigurator& dust = content::AddPlacementDust(scene());
    EXPECT_FALSE(dust.IsPlaying());
    struct Case {
        const char* tileIndex;
        const char* walls;    // expected active walls, "1" per edge
        const char* between;  // expected active corners
    };
    // Corner i is active only when edges i and i+1 both have neighbours, wrapping from 5 to 0. For
    // 110001, edges 0 and 1 switch on corner 0, and edges 5 and 0 switch on corner 5; edge 2 is
    // free, so corner 1 stays off. In 101010 no two neighbours are adjacent, so there are no
    // corners.
    const Case cases[] = {
        {"110001", "110001", "100001"},
        {"111111", "111111", "111111"},
        {"101010", "101010", "000000"},
        {"000000", "000000", "000000"},
        {"1", "100000", "000000"},  // a short string: the rest are free cells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tileIndex);
        // One dust object serves all the cases, so each call must also switch off walls left on by
        // the previous one. It plays even when no wall is active.
        dust.SetParticleWalls(c.tileIndex, {4.5f, 0.0f, -0.8660254f});
        EXPECT_EQ(dust.transform().Position(), (engine::Vec3{4.5f, 0.0f, -0.8660254f}));
        std::string walls, between;
        for (int i = 0; i < 6; ++i) {
            walls += dust.particleWalls[i]->ActiveSelf() ? '1' : '0';
            between += dust.betweenWalls[i]->ActiveSelf() ? '1' : '0';
        }
        EXPECT_EQ(walls, c.walls);
        EXPECT_EQ(between, c.between);
        EXPECT_TRUE(dust.IsPlaying());
    }
    engine.RunFor(game::board::PlaceParticleConfigurator::PlaySeconds + 0.1f);
    EXPECT_FALSE(dust.IsPlaying());
    // The last case switched wall 0 on, so finding it inactive here shows that the end of playback
    // hides it.
    EXPECT_FALSE(dust.particleWalls[0]->ActiveInHierarchy());
}

TEST_F(DecorationPieces, TreesTurnAndGrowAtRandomWithoutTouchingTheGameDraws) {
    // A copy of the global generator, taken before any planting. If a tree drew from the global
    // one, the next numbers compared at the end would differ.
    engine::Random before = engine::Random::Global();
    engine::GameObject& tile = scene().CreateObject("tile");
    tile.transform().SetLocalPosition({2, 0, 3});
    // Tilting the tile and turning the piece makes the world-space checks below depend on the
    // whole chain of poses, which an unrotated parent would not show.
    tile.transform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
    auto& piece = tile.AddComponent<engine::MeshRenderer>();
    piece.SetLocalPose({0, 0, 0}, engine::YawRotation(90), engine::Vec3(1));
    const engine::Vec3 at{0.3f, 0.0f, 0.1f};
    std::vector<float> heights, yaws;
    for (int i = 0; i < 20; ++i) {
        const engine::MeshRenderer& tree = game::board::Tree::Plant(piece, at);
        EXPECT_EQ(tree.Mesh(), "tree");
        EXPECT_EQ(tree.LocalPosition(), at);
        const engine::Vec3 scale = tree.LocalScale();
        EXPECT_GE(scale.y, 3.0f);
        EXPECT_LE(scale.y, 5.5f);
        EXPECT_FLOAT_EQ(scale.x, 1.0f);
        EXPECT_FLOAT_EQ(scale.z, 1.0f);
        const engine::Vec3 euler = engine::QuatToEuler(tree.LocalRotation());
        // Wraps the angle into a range around zero, so a tiny negative tilt reported as 359.999
        // becomes -0.001 instead of failing the comparison.
        EXPECT_NEAR(std::fmod(euler.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);  // upright in the piece
        heights.push_back(scale.y);
        yaws.push_back(euler.y);
        // Drawn standing on the piece: the piece's place, then its own.
        EXPECT_EQ(tree.PosedOn(), &piece);
        const engine::Mat4 drawn = tree.LocalToWorld();
        const engine::Vec3 base = engine::Vec3(piece.LocalToWorld() * engine::Vec4(at, 1.0f));
        EXPECT_NEAR(glm::length(engine::Vec3(drawn[3]) - base), 0.0f, 1e-5f);
        // The second matrix column is the tree's up axis in world space. Tile and piece have unit
        // scale, so its length is the tree's own height scale.
        EXPECT_NEAR(glm::length(engine::Vec3(drawn[1])), scale.y, 1e-4f);  // grown along the piece's up
    }
    // The 20 trees are renderers on the tile's own object, next to the piece's renderer, which
    // makes 21.
    EXPECT_EQ(tile.GetComponents<engine::MeshRenderer>().size(), 21u);
    EXPECT_NE(*std::min_element(heights.begin(), heights.end()), *std::max_element(heights.begin(), heights.end()));
    EXPECT_NE(*std::min_element(yaws.begin(), yaws.end()), *std::max_element(yaws.begin(), yaws.end()));
    EXPECT_EQ(before.NextU64(), engine::Random::Global().NextU64());
}

TEST_F(DecorationPieces, ScaleChangePopsNowAndThenAndHidesWhenDisabled) {
    engine::GameObject& object = scene().CreateObject("pulse");
    engine::GameObject& target = scene().CreateObject("bird", &object.transform());
    target.transform().SetLocalScale(engine::Vec3(0.0f));
    auto& pulse = object.AddComponent<game::board::ScaleChange>();
    pulse.target = &target;
    pulse.timeLimit = 0.1f;

    // The start of a pop is random, so the test steps until one begins. The cap of 5000 steps, 100
    // s of game time, turns a pop that never comes into a failed assertion instead of an endless
    // loop.
    for (int steps = 0; !pulse.IsPlaying() && steps < 5000; ++steps) FixedSteps(1);
    ASSERT_TRUE(pulse.IsPlaying());
    pulse.timeLimit = 100.0f;  // no second pop while this one is watched
    // The three waits end at about 0.6, 2.1 and 3.1 s into the pop. Growth ends at 0.5 s, the hold
    // at 2.5 s and the shrinking at 3.0 s, so each check falls clear of a phase change.
    engine.RunFor(0.6f);  // grown over 0.5 s
    EXPECT_NEAR(target.transform().LocalScale().x, 0.7f, 1e-4f);
    engine.RunFor(1.5f);  // holding for 2 s
    EXPECT_NEAR(target.transform().LocalScale().x, 0.7f, 1e-4f);
    EXPECT_TRUE(pulse.IsPlaying());
    engine.RunFor(1.0f);  // shrunk over 0.5 s
    EXPECT_NEAR(target.transform().LocalScale().x, 0.0f, 1e-4f);
    EXPECT_FALSE(pulse.IsPlaying());

    pulse.timeLimit = 0.1f;
    for (int steps = 0; !pulse.IsPlaying() && steps < 5000; ++steps) FixedSteps(1);
    // After 0.2 s the target is still growing, so disabling has to stop a live tween and also
    // reset the scale. The further 50 steps would show a tween that kept running.
    FixedSteps(10);
    pulse.SetEnabled(false);
    EXPECT_EQ(target.transform().LocalScale(), engine::Vec3(0.0f));
    FixedSteps(50);
    EXPECT_EQ(target.transform().LocalScale(), engine::Vec3(0.0f));  // the pop was stopped
    EXPECT_FALSE(engine.Tweens().IsTweening(&target.transform()));
}

TEST_F(DecorationPieces, RotateAroundAxisTurnsByAnglePerSecond) {
    engine::GameObject& mill = scene().CreateObject("mill");
    auto& spin = mill.AddComponent<game::board::RotateAroundAxis>();
    spin.axis = {0, 1, 0};
    spin.angle = 45.0f;
    FixedSteps(50);  // one second
    EXPECT_NEAR(mill.transform().EulerAngles().y, 45.0f, 1e-2f);
}

TEST_F(DecorationPieces, ShowcaseBoardLaysOutEveryTileAndWidensTheCamera) {
    content::RegisterShowcaseScene(engine.Scenes());
    ASSERT_TRUE(engine.Scenes().LoadScene(content::kShowcaseScene));
    Frame();  // the scene switches at the end of this frame
    Frame();  // and starts in this one
    const auto& records = content::ShowcaseBoardAsset().genericTileDataList;
    const std::vector<Tile*> tiles = scene().FindObjectsOfType<Tile>();
    // The loop below pairs tile i with record i, so a differing count must stop the test before it
    // indexes past the end. The pairing also requires tiles to be found in record order.
    ASSERT_EQ(tiles.size(), records.size());

    auto* colors = brenvo_core::Singleton::Get<ColorGradientChanger>();
    ASSERT_NE(colors, nullptr);
    // Recomputes the camera bounds from the tile positions. A tile at the origin gives x from -3
    // to 3 and z from -10 to -4. The lower z bound uses the distance from zero, so tiles at z 5
    // and z -5 both push it to -15, while only the one at 5 raises the upper bound, to 1.
    float maxX = 0, minX = 0, maxZ = -4, minZ = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const engine::Vec3 at = game::board::GetWorldPositionByGridIndex({records[i].xGrid, records[i].yGrid});
        EXPECT_EQ(tiles[i]->transform().Position(), at);
        EXPECT_EQ(tiles[i]->ComponentTypes(), records[i].componentTypes);
        EXPECT_EQ(tiles[i]->meshRenderer->GetColor(), colors->GiveTileGradientValue(at));
        EXPECT_TRUE(tiles[i]->OriginalComponentList.empty());
        EXPECT_FALSE(PieceRenderers(*tiles[i]).empty());
        minX = std::min(minX, at.x - 3);
        maxX = std::max(maxX, at.x + 3);
        minZ = std::min(minZ, -(std::abs(at.z) + 10));
        maxZ = std::max(maxZ, at.z - 4);
    }
    auto* camera = engine::FindObjectOfType<game::CameraController>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->NegativeXBound, minX);
    EXPECT_FLOAT_EQ(camera->PositiveXBound, maxX);
    EXPECT_FLOAT_EQ(camera->NegativeZBound, minZ);
    EXPECT_FLOAT_EQ(camera->PositiveZBound, maxZ);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace decorationtest
