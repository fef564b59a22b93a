// The desktop store's rating card over the game, as the player sees it when
// the fourth level completes: the shaded board, the card with its question,
// five stars and "Not now".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/Singleton.h"
#include "monetization/AndroidReviewer.h"
#include "monetization/LocalStoreReview.h"
#include "monetization/PublisherEvents.h"
#include "platform/GoldenImage.h"
#include "platform/RenderFixture.h"
#include "TestDataDir.h"

namespace {

TEST(ReviewCardPicture, CardOverTheGame) {
    render_fixture::Offscreen offscreen;
    ASSERT_TRUE(offscreen.Open(270, 480)) << offscreen.error;
    engine::LogCapture log;
    testsupport::FreshDataDir("review-card");
    brenvo_core::Singleton::RemoveAll();
    game::AndroidReviewer::UseClientFactory([] { return std::make_unique<sdk::LocalStoreReviewClient>(); });
    {
        engine::Engine engine;
        engine.Random().Seed(2);
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kGameScene);
        engine.RunFor(0.5f);
        brenvo_core::PublisherEvents::RateUs();
        engine.RunFor(0.1f);
        ASSERT_TRUE(engine::FindObjectOfType<sdk::ReviewCard>());
        golden::ExpectMatches(offscreen.Draw(engine),
                              std::filesystem::path(__FILE__).parent_path() / "golden" / "review_card.png");
    }
    game::AndroidReviewer::UseClientFactory(nullptr);
    game::AndroidReviewer::_reviewManager.reset();
    brenvo_core::Singleton::RemoveAll();
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
