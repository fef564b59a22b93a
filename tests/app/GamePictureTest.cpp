// The real game, played by the bot from a fixed seed and drawn headless by the
// app's own screenshot path, compared with a stored picture: the board with
// every kind of land, its decorations and the HUD with its Chinese captions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "app/Options.h"
#include "board/LocalDiskSaveManager.h"
#include "platform/GoldenImage.h"
#include "platform/Image.h"
#include "platform/RenderFixture.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

// The game's own run and screenshot, in a fresh data folder; returns the picture.
platform::Image BotRun(const std::string& size, const char* seed, const char* placements, const char* expectPlaced,
                       std::filesystem::path* dataDir = nullptr) {
    render_fixture::KeepGlDriverLoaded();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("hexvale-game-picture-" + size + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();
    std::vector<const char*> args{"hexvale",     "--headless", "--skip-tutorial", "--bot",       placements,
                                  "--seed",      seed,         "--size",          size.c_str(), "--data-dir",
                                  dir.c_str(),   "--screenshot", shot.c_str(),    "--ads",       "nofill"};
    platform::Image image;
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(args.size()), args.data());
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options) return image;
    ::testing::internal::CaptureStdout();
    const int code = app::App(*parsed.options).Run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find(expectPlaced), std::string::npos) << out;
    std::string error;
    EXPECT_TRUE(platform::Image::LoadPng(shot, image, &error)) << error;
    if (dataDir) *dataDir = dir;
    else std::filesystem::remove_all(dir);
    return image;
}

TEST(GamePicture, ThirtyPlacementsFromAFixedSeed) {
    std::filesystem::path dir;
    const platform::Image image = BotRun("270x480", "4", "30", " placed=31 ", &dir);
    ASSERT_FALSE(HasFailure());

    // The seed is one whose board shows every kind.
    const auto save = game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo"));
    ASSERT_TRUE(save);
    std::set<int> kinds;
    for (const auto& tile : save->placedTileDataList) kinds.insert(tile.tileElementTypeList.begin(), tile.tileElementTypeList.end());
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5}));

    golden::ExpectMatches(image, std::filesystem::path(HEXVALE_GOLDEN_DIR) / "bot30_seed4.png");
    std::filesystem::remove_all(dir);
}

// A phone held sideways: score and quests in the left column, the queue and
// the place button in the right one, the board between them at the size a
// portrait phone of the same short side shows it.
TEST(GamePicture, LandscapeAfterPlacements) {
    const platform::Image image = BotRun("844x390", "7", "12", " placed=13 ");
    ASSERT_FALSE(HasFailure());
    golden::ExpectMatches(image, std::filesystem::path(HEXVALE_GOLDEN_DIR) / "landscape_bot12_seed7.png");
}

}  // namespace
