// A recorded run played again ends with the same files, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "app/RunRecording.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace {

namespace fs = std::filesystem;

int RunApp(std::vector<std::string> args) {
    std::vector<const char*> argv{"hexvale"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    const app::ParseResult parsed = app::ParseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options) << parsed.error;
    // Refused options are a failed check and -1, so an exit code of 1 in the tests below comes
    // from the app's own run.
    if (!parsed.options) return -1;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = app::App(*parsed.options).Run();
    ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    return code;
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("hexvale-replay-test-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "played");
        fs::create_directories(root / "replayed");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(Replay, RecordedBotGameReplaysToTheSameSaveAndAnalytics) {
    // The run starts from a board saved earlier, so the starting files matter too.
    ASSERT_EQ(RunApp({"--headless", "--skip-tutorial", "--bot", "4", "--seed", "2", "--data-dir",
                      (root / "played").string()}),
              0);
    const std::string record = (root / "run.jsonl").string();
    ASSERT_EQ(RunApp({"--headless", "--skip-tutorial", "--bot", "12", "--seed", "9", "--data-dir",
                      (root / "played").string(), "--record", record}),
              0);
    // The seed, the bot and the earlier save are not passed here, so the results can match only if
    // the record supplies them.
    ASSERT_EQ(RunApp({"--replay", record, "--data-dir", (root / "replayed").string()}), 0);

    for (const char* name : {"SaveFile.brenvo", "analytics.jsonl", "preferences.json"}) {
        // ReadFile gives an empty string for a missing file; without this check, a file absent
        // from both directories would count as equal.
        const std::string played = ReadFile(root / "played" / name);
        EXPECT_FALSE(played.empty()) << name;
        EXPECT_EQ(ReadFile(root / "replayed" / name), played) << name << " differs after the replay";
    }
}

// Drawing less when nobody touches changes no logic: the same seed played
// with the idle pacing and without it (every frame drawn, cars and glows
// never slowed) ends with the same files and the same record of the run. One
// run is played by the bot, one left alone past the quiet spell; both start
// from the same folder (the install's own id is drawn once, at random).
TEST_F(Replay, TheIdlePacingChangesNoFile) {
    const fs::path start = root / "start";
    ASSERT_EQ(RunApp({"--headless", "--skip-tutorial", "--frames", "100", "--data-dir", start.string()}), 0);
    const std::vector<std::vector<std::string>> runs = {{"--bot", "5"}, {"--frames", "800"}};
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run.front());
        std::string records[2];
        for (int pacing = 0; pacing < 2; ++pacing) {
            const fs::path dir = root / (pacing ? "paced" : "every-frame");
            fs::remove_all(dir);
            fs::copy(start, dir);
            std::vector<std::string> args{"--headless", "--skip-tutorial", "--seed", "5", "--data-dir", dir.string(),
                                          "--record", (dir.string() + ".jsonl")};
            args.insert(args.end(), run.begin(), run.end());
            if (!pacing) args.push_back("--draw-every-frame");
            ASSERT_EQ(RunApp(args), 0);
            const std::string record = ReadFile(dir.string() + ".jsonl");
            records[pacing] = record.substr(record.find('\n'));  // the header names the options
        }
        EXPECT_EQ(records[0], records[1]) << "the records of the runs differ";
        for (const char* name : {"SaveFile.brenvo", "analytics.jsonl", "preferences.json"}) {
            const std::string everyFrame = ReadFile(root / "every-frame" / name);
            EXPECT_FALSE(everyFrame.empty()) << name;
            EXPECT_EQ(ReadFile(root / "paced" / name), everyFrame) << name << " differs with the idle pacing";
        }
    }
}

// A run that starts without preferences makes its installation id: the
// record carries it, so the replay's preferences are the same bytes.
TEST_F(Replay, ARunFromAnEmptyFolderReplaysWithTheSameInstallationId) {
    const std::string record = (root / "run.jsonl").string();
    ASSERT_EQ(RunApp({"--headless", "--skip-tutorial", "--bot", "1", "--seed", "3", "--data-dir",
                      (root / "played").string(), "--record", record}),
              0);
    ASSERT_EQ(RunApp({"--replay", record, "--data-dir", (root / "replayed").string()}), 0);
    const std::string played = ReadFile(root / "played" / "preferences.json");
    EXPECT_NE(played.find("\"ID\""), std::string::npos) << played;
    EXPECT_EQ(ReadFile(root / "replayed" / "preferences.json"), played);
}

// A record is outside input: a value that does not fit its field refuses the
// record with the line, never a cast past the range or a replay without end.
TEST(RunReplayReader, LinesThatDoNotFitAreRefusedByLine) {
    const std::string header = R"({"hexvale_record":1,"args":[],"seed":1,"files":{}})";
    const struct {
        const char* line;
        const char* reason;
    } cases[] = {
        {R"({"end":-1})", "line 2: end is not a whole number"},
        {R"({"end":1e30})", "line 2: end is not a whole number"},
        {R"({"f":1e10,"dt":0.1})", "line 2: the frame is not a whole number"},
        {R"({"f":-3,"dt":0.1})", "line 2: the frame is not a whole number"},
        {R"({"f":1,"dt":1e300})", "line 2: dt is not a finite number"},
        {R"({"f":1,"slot":0,"phase":"Began","x":1e300,"y":0})", "line 2: x is not a finite number"},
        {R"({"f":1,"slot":4294967296,"phase":"Began","x":1,"y":0})", "line 2: slot is not a whole number"},
        {R"({"f":1,"slot":0,"phase":"Flying","x":1,"y":0})", "line 2 has an unknown finger phase"},
        {R"({"f":1,"slot":0,"x":1,"y":0})", "line 2: "},
        {R"([1,2])", "line 2 is not a JSON object"},
        {R"({"f":1,"screen":{"w":0,"h":960,"dpi":96}})", "line 2: the screen width is not a whole number"},
        {R"({"f":1,"screen":{"w":540,"h":960,"dpi":-96}})", "line 2: the screen dpi is not positive"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::RunReplay::Parse(header + "\n" + c.line + "\n{\"end\":3}\n", "r", &error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(app::RunReplay::Parse(R"({"hexvale_record":1,"args":[],"seed":-1,"files":{}})", "r", &error));
    EXPECT_FALSE(app::RunReplay::Parse(
        R"({"hexvale_record":1,"args":[],"seed":1,"files":{},"installation_id":"x"})", "r", &error));
    const auto fine = app::RunReplay::Parse(header + "\n" + R"({"f":1,"screen":{"w":600,"h":900,"dpi":96.5}})" + "\n" +
                                                R"({"f":2,"slot":0,"phase":"Began","x":1,"y":2})", "r", &error);
    ASSERT_TRUE(fine) << error;
    EXPECT_EQ(fine->Frames(), 3);
    ASSERT_TRUE(fine->At(1) && fine->At(1)->screen);
    EXPECT_EQ(fine->At(1)->screen->width, 600);
    EXPECT_FLOAT_EQ(fine->At(1)->screen->dpi, 96.5f);
}

// A window measures a tap in its own dots per inch: the record carries the
// window's screen whenever it is new, and the replay measures with it.
TEST_F(Replay, TheWindowsScreenTravelsWithTheRecord) {
    const std::string path = (root / "screen.jsonl").string();
    {
        app::RunRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, app::RunHeader{}, &error)) << error;
        engine::Screen screen;
        screen.dpi = 96;
        recorder.ScreenChange(0, screen);
        screen.width = 800;
        recorder.ScreenChange(7, screen);
        recorder.End(9);
    }
    std::string error;
    const auto replay = app::RunReplay::Load(path, &error);
    ASSERT_TRUE(replay) << error;
    ASSERT_TRUE(replay->At(0) && replay->At(0)->screen && replay->At(7) && replay->At(7)->screen);
    EXPECT_EQ(replay->At(0)->screen->width, 540);
    EXPECT_FLOAT_EQ(replay->At(0)->screen->dpi, 96.0f);
    EXPECT_EQ(replay->At(7)->screen->width, 800);
    EXPECT_EQ(replay->Frames(), 9);
}

TEST_F(Replay, ARecordCutShortPlaysUpToTheCutAndABadOneIsRefused) {
    const std::string record = (root / "run.jsonl").string();
    ASSERT_EQ(RunApp({"--headless", "--skip-tutorial", "--bot", "3", "--seed", "5", "--data-dir",
                      (root / "played").string(), "--record", record}),
              0);
    std::string text = ReadFile(record);
    // rfind takes the last end marker, and stepping back 20 bytes also drops the tail of the line
    // before it. The marker has to be there: without one the new size would be enormous and resize
    // would throw.
    text.resize(text.rfind("{\"end\"") - 20);  // a kill mid-line, before the end line
    std::ofstream(root / "cut.jsonl", std::ios::binary) << text;
    EXPECT_EQ(RunApp({"--replay", (root / "cut.jsonl").string(), "--data-dir", (root / "replayed").string()}), 0);
    EXPECT_TRUE(fs::exists(root / "replayed" / "SaveFile.brenvo"));

    std::ofstream(root / "bad.jsonl") << "{\"not\":\"a record\"}\n";
    EXPECT_EQ(RunApp({"--replay", (root / "bad.jsonl").string(), "--data-dir", (root / "replayed").string()}), 1);
    EXPECT_EQ(RunApp({"--replay", (root / "missing.jsonl").string()}), 1);
}

}  // namespace
