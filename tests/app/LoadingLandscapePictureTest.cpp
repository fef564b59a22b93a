// The loading scene part-way through its first second, drawn offscreen: the
// start tile and the first tiles of the landscape, decorated and coloured as
// on the board, under the title and the loading bar.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "board/LoadingTileGenerator.h"
#include "framework/Singleton.h"
#include "platform/GoldenImage.h"
#include "platform/RenderFixture.h"

namespace {

TEST(LoadingLandscapePicture, PartWayThroughTheFirstSecond) {
    render_fixture::Offscreen offscreen;
    ASSERT_TRUE(offscreen.Open(270, 480)) << offscreen.error;
    engine::LogCapture log;
    brenvo_core::Singleton::RemoveAll();
    {
        engine::Engine engine;
        engine.Random().Seed(5);
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kLoadingScene);
        engine.RunFor(0.7f);
        const auto* generator = engine::FindObjectOfType<game::LoadingTileGenerator>();
        ASSERT_TRUE(generator);
        EXPECT_EQ(generator->PlacedTileCount(), 4u);
        golden::ExpectMatches(offscreen.Draw(engine),
                              std::filesystem::path(HEXVALE_GOLDEN_DIR) / "loading_landscape.png");
    }
    brenvo_core::Singleton::RemoveAll();
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
