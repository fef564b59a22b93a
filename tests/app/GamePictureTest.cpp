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

TEST(GamePicture, ThirtyPlacementsFromAFixedSeed) {
    render_fixture::KeepGlDriverLoaded();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hexvale-game-picture-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();
    std::vector<const char*> args{"hexvale",  "--headless", "--skip-tutorial", "--bot", "30", "--seed", "4",
                                  "--size",   "270x480",    "--data-dir", dir.c_str(), "--screenshot", shot.c_str(),
                                  "--ads",    "nofill"};
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(args.size()), args.data());
    ASSERT_TRUE(parsed.options) << parsed.error;
    ::testing::internal::CaptureStdout();
    const int code = app::App(*parsed.options).Run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << out;
    ASSERT_NE(out.find(" placed=31 "), std::string::npos) << out;

    // The seed is one whose board shows every kind.
    const auto save = game::LocalDiskSaveManager::FromFileText(ReadFile(dir / "SaveFile.brenvo"));
    ASSERT_TRUE(save);
    std::set<int> kinds;
    for (const auto& tile : save->placedTileDataList) kinds.insert(tile.tileElementTypeList.begin(), tile.tileElementTypeList.end());
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5}));

    platform::Image image;
    std::string error;
    ASSERT_TRUE(platform::Image::LoadPng(shot, image, &error)) << error;
    golden::ExpectMatches(image, std::filesystem::path(__FILE__).parent_path() / "golden" / "bot30_seed4.png");
    std::filesystem::remove_all(dir);
}

}  // namespace
