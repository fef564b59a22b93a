// The desktop store's rating card as the player sees it: the shade over the
// screen, the card with its question, five stars and "Not now".
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "monetization/LocalStoreReview.h"
#include "platform/GoldenImage.h"
#include "platform/RenderFixture.h"

namespace {

TEST(ReviewCardPicture, CardOverTheScreen) {
    render_fixture::Offscreen offscreen;
    ASSERT_TRUE(offscreen.Open(270, 480)) << offscreen.error;
    engine::LogCapture log;
    engine::Engine engine;
    engine.Scenes().Register("Behind", [](engine::Scene& scene) { render_fixture::AddCamera(scene, {0, 0, 0}, 6); });
    engine.Scenes().LoadScene("Behind");
    engine.RunFrame(1.0f / 60);
    bool closed = false;
    sdk::LocalStoreReviewClient store;
    store.LaunchReviewFlow(sdk::ReviewInfo{"t"}, [&closed] { closed = true; });
    engine.RunFrame(1.0f / 60);
    golden::ExpectMatches(offscreen.Draw(engine),
                          std::filesystem::path(HEXVALE_GOLDEN_DIR) / "review_card.png");
    EXPECT_FALSE(closed);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
