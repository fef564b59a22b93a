// Pictures of the game screen, drawn offscreen by the real renderer: the tile
// in hand stays inside the frame at every screen shape, the queue stays put
// while the board is panned and zoomed, and the loading bar shows a partial
// fill while the game loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "TestDataDir.h"
#include "board/CameraController.h"
#include "board/QuestUIManager.h"
#include "board/TileManager.h"
#include "board/TileOrderHolder.h"
#include "board/UIManager.h"
#include "content/BoardContent.h"
#include "content/HudLayout.h"
#include "content/QueueView.h"
#include "content/Scenes.h"
#include "engine/Canvas.h"
#include "engine/UiImage.h"
#include "engine/UiProgressBar.h"
#include "framework/Singleton.h"
#include "platform/RenderFixture.h"

namespace {

using engine::FingerPhase;
using engine::Vec2;

// The largest gap between the two pictures at one pixel, over red, green and blue; alpha is left
// out. Here y is a row counted from the top, unlike Pixel below. The index is worked out from a's
// width and used for both pictures, so they must have the same size: at width 270, pixel (3, 2)
// starts at byte (2 * 270 + 3) * 4 = 2172.
int Difference(const platform::Image& a, const platform::Image& b, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[i + c] - b.rgba[i + c]));
    return worst;
}

// Pixels are stored top row first; screen points count from the bottom.
const unsigned char* Pixel(const platform::Image& image, int x, int screenY) {
    // The clamps make a point outside the picture read the nearest edge pixel instead of memory
    // beyond the buffer. In a picture 480 high, screenY 0 gives row 479 and screenY 479 gives row
    // 0. The returned pointer looks into the image, so the image must outlive it.
    const int row = image.height - 1 - std::clamp(screenY, 0, image.height - 1);
    return &image.rgba[(static_cast<size_t>(row) * image.width + std::clamp(x, 0, image.width - 1)) * 4];
}

int Distance(const unsigned char* a, const unsigned char* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// The engine member exists before the constructor's body runs and is destroyed after the
// destructor's body, so both calls to RemoveAll happen while it is alive. The screen is declared
// after the engine and is therefore destroyed before it.
class ScreenLayoutPicture : public ::testing::Test {
protected:
    ScreenLayoutPicture() {
        _dataDir = testsupport::FreshDataDir("screen");
        brenvo_core::Singleton::RemoveAll();
        // This flag lives outside the fixture and would carry over into later tests of the same
        // process, so the destructor sets it back to false.
        content::BoardValues().completeTutorial = true;
        engine.Random().Seed(5);
        content::RegisterScenes(engine.Scenes());
    }
    ~ScreenLayoutPicture() override {
        content::BoardValues().completeTutorial = false;
        brenvo_core::Singleton::RemoveAll();
        std::filesystem::remove_all(_dataDir);
    }

    // Gives the engine and the offscreen picture the same size, so that a screen point computed by
    // the layout can be looked up directly as a pixel. Call it before StartGame; when it returns
    // false the reason is in screen->error.
    bool Open(int width, int height) {
        engine.GetScreen() = engine::Screen{width, height, 160};
        screen.reset();  // one window at a time
        screen.emplace();
        return screen->Open(width, height);
    }
    void StartGame() {
        engine.Scenes().LoadScene(content::kGameScene);
        engine.RunFor(1.0f, kFrame);  // the board starts and the camera settles
    }
    // One event and one frame for each call. Two fingers that must move within the same frame need
    // a plain Submit for the first, as the pinch below does.
    void Finger(int finger, FingerPhase phase, Vec2 at) {
        engine.Input().Submit({finger, phase, at});
        engine.RunFrame(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::Engine engine;
    std::optional<render_fixture::Offscreen> screen;

private:
    std::filesystem::path _dataDir;
};

TEST_F(ScreenLayoutPicture, TileInHandIsWhollyOnScreenAtEveryShape) {
    const engine::Screen shapes[] = {{180, 420, 160}, {270, 480, 160}, {360, 270, 160}, {600, 200, 160}};
    for (const engine::Screen& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        ASSERT_TRUE(Open(shape.width, shape.height)) << screen->error;
        StartGame();
        auto* board = engine::FindObjectOfType<game::board::TileManager>();
        ASSERT_TRUE(board && board->TileOrderHolder() && board->TileOrderHolder()->IsThereAnyOrderedTile());

        // Where the tile in hand lands, through the queue's own camera.
        const auto* view = engine::FindObjectOfType<content::QueueView>();
        ASSERT_TRUE(view && view->queueCamera);
        const content::QueueSlots slots = content::QueueView::SlotsFor(shape.width, shape.height);
        const engine::Vec3 c =
            view->queueCamera->WorldToScreenPoint(board->TileOrderHolder()->GetNextOrderedTile().transform().Position());
        // Half the tile's width in pixels. At 40 pixels per unit, half is 40 and the rectangle
        // below is 80 wide and 72 high, because the height is taken as 0.9 of the width.
        const float half = slots.pixelsPerUnit * 1.0f;  // a tile is two units wide
        const engine::UiRect tile{{c.x - half, c.y - half * 0.9f}, {c.x + half, c.y + half * 0.9f}};
        EXPECT_GE(tile.min.x, 0.0f);
        EXPECT_GE(tile.min.y, 0.0f);
        EXPECT_LE(tile.max.x, shape.width);
        EXPECT_LE(tile.max.y, shape.height);
        const content::hud::ScreenBands bands = content::hud::BandsFor(shape.width, shape.height);
        EXPECT_LE(tile.max.y, bands.queue.max.y + 1) << "inside the queue strip, under the place button's row";
        EXPECT_GE(tile.min.y, bands.queue.min.y - 1);

        // In the picture the tile is drawn there: it differs from the strip beside it.
        const platform::Image image = screen->Draw(engine);
        // The reference colour comes from two pixels inside the strip's lower left corner.
        const unsigned char* strip =
            Pixel(image, static_cast<int>(bands.queue.min.x) + 2, static_cast<int>(bands.queue.min.y) + 2);
        int drawn = 0, probed = 0;
        // Only the inner part of the tile is probed, every second pixel, to stay off its outline.
        // With half at 40 that is 40 by 32 pixels, so 20 times 16 = 320 probes.
        for (float y = tile.min.y + half * 0.5f; y < tile.max.y - half * 0.5f; y += 2)
            for (float x = tile.min.x + half * 0.5f; x < tile.max.x - half * 0.5f; x += 2, ++probed)
                drawn += Distance(Pixel(image, static_cast<int>(x), static_cast<int>(y)), strip) > 30;
        // More than 80 percent of the probes must differ from the strip: above 256 of 320. The
        // comparison is strict, so it also fails when nothing was probed.
        EXPECT_GT(drawn * 10, probed * 8) << drawn << " of " << probed;

        engine.Scenes().LoadScene(content::kLoadingScene);  // leaves the game scene before the next window
        engine.RunFrame(kFrame);
        brenvo_core::Singleton::RemoveAll();
    }
}

// A phone held sideways: every HUD element stands outside the part of the
// screen the camera frames the board in, and texts and buttons are drawn as
// large as on the portrait phone of the same short side.
TEST_F(ScreenLayoutPicture, LandscapeHudStandsBesideTheBoardAtPortraitSize) {
    struct Seen {
        float scorePixels = 0;     // the score's font height on screen
        float settingsPixels = 0;  // the settings button's height on screen
    };
    // Lays the game out at one size and measures it without opening an offscreen picture, since
    // only rectangles and the draw list are read. It returns a value, which rules out the ASSERT
    // macros inside it; missing objects are reported by EXPECT and end the look with zeros.
    auto look = [&](int width, int height, bool checkOverlaps) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine.GetScreen() = engine::Screen{width, height, 160};
        StartGame();
        Seen seen;
        auto* ui = engine::FindObjectOfType<game::UIManager>();
        auto* camera = engine::FindObjectOfType<game::CameraController>();
        EXPECT_TRUE(ui && camera && camera->boardAreas);
        if (!ui || !camera || !camera->boardAreas) return seen;
        // The size is taken from the draw list because it carries the scale the text is really
        // drawn with. If the score is not drawn, scorePixels stays 0.
        for (const engine::UiDrawItem& item : ui->gameObject().GetComponent<engine::Canvas>()->DrawList())
            if (item.element == ui->gameScoreText.Get()) seen.scorePixels = item.pixelsPerUnit * ui->gameScoreText->fontSize;
        auto rectOf = [](const engine::GameObject& o) { return o.GetComponent<engine::UiElement>()->ScreenRect(); };
        seen.settingsPixels = rectOf(ui->settingsButton->gameObject()).Size().y;
        if (checkOverlaps) {
            const std::vector<engine::UiRect> areas = camera->boardAreas();
            EXPECT_FALSE(areas.empty());
            ui->placeTileButton->gameObject().SetActive(true);  // shown once a tile is on a cell
            ui->tutorialTextObject->SetActive(true);
            std::vector<std::pair<std::string, engine::UiRect>> hud;
            for (const char* name : {"TopBar", "QueueStrip", "BannerFrame"}) {
                const engine::GameObject* object = ui->gameObject().scene().Find(name);
                EXPECT_TRUE(object) << name;
                if (object) hud.emplace_back(name, rectOf(*object));
            }
            hud.emplace_back("place button", rectOf(ui->placeTileButton->gameObject()));
            hud.emplace_back("tutorial text", rectOf(*ui->tutorialTextObject));
            hud.emplace_back("tile counter", rectOf(ui->tileCountText->gameObject()));
            // The quest cards stack inside their column: three of them fill it.
            const auto* quests = engine::FindObjectOfType<game::board::QuestUIManager>();
            EXPECT_TRUE(quests);
            if (quests) {
                const engine::UiRect column = rectOf(quests->gameObject());
                // widgetSpacing is in canvas units while the column is in pixels, hence the scale
                // factor. A spacing of 100 at a scale of 0.5 would need a column at least 150
                // pixels high.
                EXPECT_GE(column.Size().y, 3 * quests->widgetSpacing * engine::Canvas::ScaleFactorFor(width, height));
                hud.emplace_back("quest column", column);
            }
            for (const engine::UiRect& area : areas) {
                EXPECT_GT(area.Size().y, height * 0.75f) << "the board keeps most of the short side";
                // Two rectangles overlap only if they do so on both axes. The comparisons are
                // strict, so an element that merely touches the edge of a board area passes.
                for (const auto& [name, r] : hud)
                    EXPECT_FALSE(r.min.x < area.max.x && area.min.x < r.max.x && r.min.y < area.max.y &&
                                 area.min.y < r.max.y)
                        << name << " reaches into the board's area";
            }
            ui->tutorialTextObject->SetActive(false);
        }
        engine.Scenes().LoadScene(content::kLoadingScene);
        engine.RunFrame(kFrame);
        brenvo_core::Singleton::RemoveAll();
        return seen;
    };
    // Both shapes have a short side of 390, which is what makes their sizes comparable.
    const Seen portrait = look(390, 844, false);
    const Seen landscape = look(844, 390, true);
    // Without this lower bound, two looks that both found no score would compare 0 with 0 and
    // pass.
    EXPECT_GT(portrait.scorePixels, 30.0f);
    EXPECT_FLOAT_EQ(landscape.scorePixels, portrait.scorePixels);
    EXPECT_FLOAT_EQ(landscape.settingsPixels, portrait.settingsPixels);
}

TEST_F(ScreenLayoutPicture, QueueStaysPutWhileTheBoardIsPannedAndZoomed) {
    ASSERT_TRUE(Open(270, 480)) << screen->error;
    StartGame();
    const platform::Image before = screen->Draw(engine);
    const content::hud::ScreenBands bands = content::hud::BandsFor(270, 480);

    const Vec2 middle = bands.board.Center();
    Finger(0, FingerPhase::Began, middle);
    // The pan: ten frames of 6 pixels right and 4 up, ending 60 and 40 away from the start.
    for (int i = 1; i <= 10; ++i) Finger(0, FingerPhase::Moved, middle + Vec2(6.0f * i, 4.0f * i));
    Finger(0, FingerPhase::Ended, middle + Vec2(60, 40));
    Finger(0, FingerPhase::Began, middle - Vec2(30, 0));
    Finger(1, FingerPhase::Began, middle + Vec2(30, 0));
    for (int i = 1; i <= 10; ++i) {
        // Finger 0 is only submitted here; the call for finger 1 then runs the frame, so both
        // moves arrive together. The gap between the fingers grows from 60 to 180 pixels, a
        // threefold spread.
        engine.Input().Submit({0, FingerPhase::Moved, middle - Vec2(30.0f + 6 * i, 0)});
        Finger(1, FingerPhase::Moved, middle + Vec2(30.0f + 6 * i, 0));
    }
    Finger(1, FingerPhase::Ended, middle + Vec2(90, 0));
    Finger(0, FingerPhase::Ended, middle - Vec2(90, 0));
    engine.RunFor(0.5f, kFrame);
    const platform::Image after = screen->Draw(engine);

    size_t boardChanged = 0, queueChanged = 0, boardPixels = 0, queuePixels = 0;
    for (int y = 0; y < before.height; ++y) {
        // The bands count from the bottom, while the row y passed to Difference counts from the
        // top. Both are needed for the same pixel.
        const float screenY = static_cast<float>(before.height - 1 - y);
        for (int x = 0; x < before.width; ++x) {
            const bool changed = Difference(before, after, x, y) > 24;
            // The queue is tested first, so a pixel lying in both bands would count for the queue.
            // Pixels in neither band are ignored.
            if (bands.queue.Contains({static_cast<float>(x), screenY})) {
                ++queuePixels;
                queueChanged += changed;
            } else if (bands.board.Contains({static_cast<float>(x), screenY})) {
                ++boardPixels;
                boardChanged += changed;
            }
        }
    }
    // Shows that the gestures had an effect: more than a tenth of the board's pixels must have
    // changed. Otherwise an unchanged queue would prove nothing.
    EXPECT_GT(boardChanged * 10, boardPixels) << "the pan and the zoom moved the board";
    // Fewer than one queue pixel in 200 may change: of 10000, at most 49.
    EXPECT_LT(queueChanged * 200, queuePixels) << queueChanged << " of " << queuePixels << " queue pixels changed";
}

TEST_F(ScreenLayoutPicture, LoadingBarIsPartFilledMidLoad) {
    ASSERT_TRUE(Open(270, 480)) << screen->error;
    engine.Scenes().LoadScene(content::kLoadingScene);
    engine.RunFor(0.5f, kFrame);  // half the first loading screen's delay
    auto* bar = engine::FindObjectOfType<engine::UiProgressBar>();
    ASSERT_TRUE(bar && bar->fillImage);
    const platform::Image image = screen->Draw(engine);

    // Along the bar's middle, the share of its length drawn in the fill's colour.
    const engine::UiRect track = bar->gameObject().GetComponent<engine::UiElement>()->ScreenRect();
    const engine::Color fill = bar->fillImage->color;
    // Colour channels from 0 to 1 become bytes with the fraction cut off, so 0.5 gives 127. The
    // tolerance of 20 in the loop below absorbs this and small drawing differences.
    const unsigned char want[3] = {static_cast<unsigned char>(fill.r * 255), static_cast<unsigned char>(fill.g * 255),
                                   static_cast<unsigned char>(fill.b * 255)};
    int filled = 0, length = 0;
    for (int x = static_cast<int>(track.min.x) + 1; x < static_cast<int>(track.max.x) - 1; ++x, ++length)
        filled += Distance(Pixel(image, x, static_cast<int>(track.Center().y)), want) < 20;
    ASSERT_GT(length, 0);
    // The filled share must lie strictly between 20 and 80 percent. For 200 pixels that means 41
    // to 159, which rules out both an empty and a full bar.
    EXPECT_GT(filled * 10, length * 2) << filled << " of " << length;
    EXPECT_LT(filled * 10, length * 8) << filled << " of " << length;
}

}  // namespace
