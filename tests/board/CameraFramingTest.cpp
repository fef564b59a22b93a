// The board camera frames the board in the part of the screen between the
// HUD bands: after a placement opens cells outside the view, after a resize,
// easing there, and never while a finger is down.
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
        for (int x = 1; x <= count; ++x) PutTile({x, 0}, Kinds({0, 0, 0, 0, 0, 0}));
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

}  // namespace
}  // namespace boardtest
