// Where the advertisement keys come from, and a run whose keys are broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AdKeysConfig.h"
#include "app/App.h"
#include "app/Options.h"

namespace {

namespace fs = std::filesystem;

// The two arguments go into the JSON as they are, so they must hold no quote or backslash. The
// stream is a temporary that closes at the end of its statement, so the file is complete before a
// test loads it.
void WriteKeys(const fs::path& dir, const std::string& appKey, const std::string& banner) {
    fs::create_directories(dir);
    std::ofstream(dir / app::kAdKeysFileName) << R"({"app_key": ")" << appKey << R"(", "banner_ad_unit": ")" << banner
                                              << R"(", "interstitial_ad_unit": "i", "rewarded_ad_unit": "r"})";
}

// Clears the folder and the variable on both sides of a test. A variable set in the developer's
// shell would override the files, and one set by a test would leak into later tests of the same
// process.
class AdKeys : public ::testing::Test {
protected:
    AdKeys() {
        fs::remove_all(root);
        unsetenv("HEXVALE_ADS_APP_KEY");
    }
    ~AdKeys() override {
        unsetenv("HEXVALE_ADS_APP_KEY");
        fs::remove_all(root);
    }
    // Initialised before the constructor body runs, which already uses it. Tests in one process
    // share this path.
    const fs::path root = fs::temp_directory_path() / ("hexvale-ad-keys-" + std::to_string(::getpid()));
};

TEST_F(AdKeys, DataFolderFileWinsOverTheShippedOneAndTheEnvironmentOverBoth) {
    WriteKeys(root / "program", "shipped", "b1");
    // The data folder does not exist yet, so the program folder's file is used.
    EXPECT_EQ(app::LoadAdKeys((root / "data").string(), (root / "program").string()).appKey, "shipped");
    WriteKeys(root / "data", "own", "b2");
    const content::AdKeys own = app::LoadAdKeys((root / "data").string(), (root / "program").string());
    EXPECT_EQ(own.appKey, "own");
    EXPECT_EQ(own.bannerAdUnit, "b2");
    EXPECT_EQ(own.rewardedAdUnit, "r");
    setenv("HEXVALE_ADS_APP_KEY", "from-env", 1);
    const content::AdKeys env = app::LoadAdKeys((root / "data").string(), (root / "program").string());
    EXPECT_EQ(env.appKey, "from-env");
    EXPECT_EQ(env.bannerAdUnit, "b2");  // the others still from the file
    // The variable is still set here, but it supplies just the application key. With no folder
    // given, the ad units stay empty.
    EXPECT_TRUE(app::LoadAdKeys("", "").interstitialAdUnit.empty());
}

TEST_F(AdKeys, ShippedKeysHaveTheIssuedForm) {
    const content::AdKeys shipped = app::LoadAdKeys("", app::ProgramFolder());
    // Comparing lengths keeps the key text out of a failure message.
    EXPECT_EQ(shipped.appKey.size(), 86u);
    EXPECT_EQ(shipped.interstitialAdUnit.size(), 16u);
}

TEST_F(AdKeys, BrokenKeyIsReportedAndTheGamePlaysOnWithoutAdvertisements) {
    // At 25 characters this is far from the 86 that the shipped key has.
    const std::string secret = "not-a-real-key-but-secret";
    WriteKeys(root, secret, "0123456789abcdef");
    // Three queued tiles plus the start tile give the placed=4 expected below. The bot is asked
    // for five, so the empty queue ends the game first.
    std::ofstream(root / "remote_config.json") << R"({"v0_standard_start_tile_count": 3})";
    std::vector<const char*> args{"hexvale", "--headless", "--skip-tutorial", "--bot", "5", "--seed", "1", "--data-dir", root.c_str()};
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(args.size()), args.data());
    ASSERT_TRUE(parsed.options);
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(app::App(*parsed.options).Run(), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the application key is not valid"), std::string::npos) << out;
    EXPECT_NE(out.find(" placed=4 queue=0 "), std::string::npos) << out;  // the whole queue, then the end
    // The key must appear neither in the printed output nor in the log file, even though the run
    // reports it as invalid.
    EXPECT_EQ(out.find(secret), std::string::npos);
    std::ifstream log(root / "hexvale.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(logged.find(secret), std::string::npos);
}

}  // namespace
