// The whole app with SDL's disk audio driver, which writes the mixed output
// to a file: a placement is heard with sound on, and nothing at all with
// sound switched off in the stored settings. Each placement also gives one
// success pulse, in the log, and the bot opens and closes the settings once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

struct AppRun {
    std::vector<std::int16_t> mixed;
    std::string log;
    std::string analytics;
};

AppRun PlayTwoTiles(const std::string& name, const std::string& preferences) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hexvale-sound-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    if (!preferences.empty()) std::ofstream(dir / "data" / "preferences.json") << preferences;
    const std::string mixedFile = (dir / "mixed.raw").string();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("HEXVALE_LOG_LEVEL", "debug", 1);  // the vibrations are debug lines
    ::setenv("SDL_DISKAUDIOFILE", mixedFile.c_str(), 1);

    const std::string dataDir = (dir / "data").string();
    std::vector<const char*> args = {"hexvale", "--headless", "--skip-tutorial", "--seed", "5", "--bot", "2",
                                     "--data-dir", dataDir.c_str()};
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(args.size()), args.data());
    EXPECT_TRUE(parsed.options) << parsed.error;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::App(*parsed.options).Run(), 0);
    ::testing::internal::GetCapturedStdout();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("HEXVALE_LOG_LEVEL");

    AppRun run;
    const std::string bytes = ReadFile(mixedFile);
    run.mixed.resize(bytes.size() / 2);
    std::memcpy(run.mixed.data(), bytes.data(), run.mixed.size() * 2);
    run.log = ReadFile(dir / "data" / "hexvale.log");
    run.analytics = ReadFile(dir / "data" / "analytics.jsonl");
    // The mixed sound is megabytes; the folder of the process goes once empty.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::remove(dir.parent_path(), ignored);
    return run;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int Loudest(const std::vector<std::int16_t>& samples) {
    int loudest = 0;
    for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

TEST(SoundOutput, APlacementIsHeardWithSoundOnAndNothingWithSoundOff) {
    const AppRun on = PlayTwoTiles("on", "");
    EXPECT_NE(on.log.find("sound through the disk audio driver"), std::string::npos) << on.log;
    ASSERT_GT(on.mixed.size(), 4410u) << "less than a twentieth of a second was mixed";
    EXPECT_GT(Loudest(on.mixed), 1000);
    EXPECT_EQ(Count(on.log, "haptic success at "), 2);
    // The bot looked into the settings once, by touch, and left them as they were.
    EXPECT_EQ(Count(on.analytics, "\"settings_button_clicked\""), 1);

    const AppRun off = PlayTwoTiles("off", R"({"BrenvoPlayerSound":1})");
    ASSERT_FALSE(off.mixed.empty());  // the device ran
    EXPECT_EQ(Loudest(off.mixed), 0);
    EXPECT_EQ(Count(off.log, "haptic success at "), 2);  // vibration is its own switch
}

}  // namespace
