// The game's popup look drawn by the real renderer and compared with a stored
// picture: a few tiles dimmed behind the backdrop, the lesson window with its
// Chinese title, text and button, over the board.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/PopupContent.h"
#include "engine/Log.h"
#include "platform/GoldenImage.h"
#include "platform/RenderFixture.h"
#include "framework/PopupManager.h"

namespace {

TEST(PopupPicture, LessonPopupOverTheBoard) {
    engine::LogCapture log;
    engine::Engine engine;
    render_fixture::Offscreen offscreen;
    ASSERT_TRUE(offscreen.Open(360, 640)) << offscreen.error;
    engine.GetScreen() = engine::Screen{360, 640, 160};
    engine.Scenes().Register("Picture", [](engine::Scene& scene) {
        render_fixture::AddCamera(scene, {0, 0, 3.5f}, 9);
        const int tiles[][8] = {{0, 0, 2, 2, 0, 4, 1, 4}, {1, 1, 5, 5, 3, 3, 3, 0}, {-1, 0, 1, 1, 1, 2, 2, 4}};
        for (const auto& t : tiles) {
            const int kinds[6] = {t[2], t[3], t[4], t[5], t[6], t[7]};
            render_fixture::AddTile(scene, t[0], t[1], kinds);
        }
        content::AddPopupManager(scene);
    });
    engine.Scenes().LoadScene("Picture");
    engine.RunFrame(1.0f / 60);
    ASSERT_NE(brenvo_core::PopupManager::Instance(), nullptr);
    brenvo_core::PopupManager::Instance()->OpenLessonPopup();
    for (int i = 0; i < 40; ++i) engine.RunFrame(1.0f / 60);  // past the opening
    ASSERT_EQ(brenvo_core::PopupManager::Instance()->ActivePopups().size(), 1u);
    EXPECT_FALSE(brenvo_core::PopupManager::Instance()->ActivePopups()[0]->IsLoading);

    golden::ExpectMatches(offscreen.Draw(engine),
                          std::filesystem::path(HEXVALE_GOLDEN_DIR) / "popup_lesson.png");
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
