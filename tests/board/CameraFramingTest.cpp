// The board camera frames the board in the part of the screen between the
// HUD bands: after a placement opens cells outside the view, after a resize,
// easing there, never while a finger is down, and never against the
// player's own pan.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/HexagonHelper.h"
#include "content/HudLayout.h"
#include "board/CameraController.h"

namespace boardtest {
namespace {

class CameraFraming : public BoardFixture {
protected:
    game::CameraController& camera() { return *brenvo_core::Singleton::Get<game::CameraController>(); }
    engine::Vec3 Pivot() { return camera().targetTransform->transform().Position(); }
    engine::UiRect BoardArea() {
        return content::hud::BandsFor(engine.GetScreen().width, engine.GetScreen().height).board;
    }
    // Every free cell around the tile at `cell` lies in the board's part of the screen.
    void ExpectRingInView(const GridIndex& cell) {
        const engine::UiRect area = BoardArea();
        for (const GridIndex& offset : game::board::HexagonHelper::NeighboursOf(cell)) {
            const engine::Vec2 p = ScreenPointOf(cell + offset);
            EXPECT_TRUE(area.Contains(p)) << "cell " << (cell + offset).x << "," << (cell + offset).y << " at " << p.x
                                          << "," << p.y;
        }
    }
    // A row of tiles eastwards from the start tile, as placements would lay them.
    void PlaceRow(int count) {
        for (int x = 1; x <= count; ++x)
            if (!board().TileAt({x, 0})) PutTile({x, 0}, Kinds({0, 0, 0, 0, 0, 0}));
    }
    void ExpectWithinBounds() {
        const engine::Vec3 p = Pivot();
        EXPECT_GE(p.x, camera().NegativeXBound - 1e-4f);
        EXPECT_LE(p.x, camera().PositiveXBound + 1e-4f);
        EXPECT_GE(p.z, std::min(camera().NegativeZBound, camera().PositiveZBound) - 1e-4f);
        EXPECT_LE(p.z, std::max(camera().NegativeZBound, camera().PositiveZBound) + 1e-4f);
    }
};

TEST_F(CameraFraming, NewFreeCellsOffTheScreenEaseIntoView) {
    PlaceRow(6);
    const engine::Vec3 before = Pivot();
    Frame();
    const float firstStep = glm::distance(Pivot(), before);
    EXPECT_GT(firstStep, 0.0f);
    RunFor(3.0f);
    EXPECT_GT(glm::distance(Pivot(), before), firstStep * 3) << "it eases, it does not jump";
    EXPECT_FALSE(camera().IsFraming());
    ExpectRingInView({6, 0});
    ExpectRingInView({0, 0});  // the whole row fits within the zoom limits
    ExpectWithinBounds();
}

TEST_F(CameraFraming, AFingerDownIsNeverFought) {
    PlaceRow(6);
    const engine::Vec2 at(engine.GetScreen().width * 0.5f, engine.GetScreen().height * 0.5f);
    engine.Input().Submit({0, engine::FingerPhase::Began, at});
    Frame();
    const engine::Vec3 held = Pivot();
    const float zoom = camera().CurrentMagnitude();
    RunFor(1.0f);
    EXPECT_EQ(Pivot(), held);
    EXPECT_EQ(camera().CurrentMagnitude(), zoom);
    engine.Input().Submit({0, engine::FingerPhase::Ended, at});
    RunFor(1.0f);
    EXPECT_EQ(Pivot(), held) << "the player's touch ended the easing";

    PutTile({7, 0}, Kinds({0, 0, 0, 0, 0, 0}));  // the next placement frames again
    RunFor(3.0f);
    ExpectRingInView({7, 0});
}

TEST_F(CameraFraming, AResizeFramesTheBoardAgain) {
    PlaceRow(4);
    RunFor(3.0f);
    for (const engine::Screen screen : {engine::Screen{1280, 720, 160}, engine::Screen{1080, 2520, 160}}) {
        SCOPED_TRACE(screen.width);
        engine.GetScreen() = screen;
        RunFor(3.0f);
        ExpectRingInView({4, 0});
        ExpectRingInView({0, 0});
        ExpectWithinBounds();
    }
}

// A long row, as wide as a usual game gets, is framed whole on every screen
// shape: the zoom-out limit grows to fit it.
TEST_F(CameraFraming, AWideBoardIsFramedWholeOnEveryScreenShape) {
    engine.GetScreen() = engine::Screen{390, 844, 160};
    PlaceRow(24);
    RunFor(4.0f);
    for (const engine::Screen screen : {engine::Screen{390, 844, 160}, engine::Screen{1080, 2340, 160},
                                        engine::Screen{844, 390, 160}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine.GetScreen() = screen;
        RunFor(4.0f);
        ExpectRingInView({0, 0});
        ExpectRingInView({24, 0});
    }
}

// The player's own pan stays: the next placement moves nothing, later ones
// only bring their own new cells in and never zoom in.
TEST_F(CameraFraming, ThePlayersPanIsNeverUndone) {
    PlaceRow(2);
    RunFor(3.0f);
    engine::Vec2 at(engine.GetScreen().width * 0.5f, engine.GetScreen().height * 0.5f);
    engine.Input().Submit({0, engine::FingerPhase::Began, at});
    Frame();
    for (int i = 0; i < 10; ++i) {
        at.x += 15;
        engine.Input().Submit({0, engine::FingerPhase::Moved, at});
        Frame();
    }
    engine.Input().Submit({0, engine::FingerPhase::Ended, at});
    Frame();
    ASSERT_TRUE(camera().PlayerMovedView());
    const engine::Vec3 panned = Pivot();
    const float zoom = camera().CurrentMagnitude();

    PutTile({3, 0}, Kinds({0, 0, 0, 0, 0, 0}));
    RunFor(3.0f);
    EXPECT_EQ(Pivot(), panned);
    EXPECT_EQ(camera().CurrentMagnitude(), zoom);

    PlaceRow(9);  // far east: its cells come in
    RunFor(3.0f);
    ExpectRingInView({9, 0});
    EXPECT_GE(camera().CurrentMagnitude(), zoom);
}

}  // namespace
}  // namespace boardtest
