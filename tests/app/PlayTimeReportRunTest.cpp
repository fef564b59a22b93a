// The app's play-time report as the command line configures it, against a
// loopback server: the key comes from the environment and stays out of every
// file the game writes; a stopped server changes nothing for the player.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackHttpServer.h"
#include "app/App.h"
#include "app/Options.h"

namespace {

using testsupport::LoopbackHttpServer;

// Runs the whole app inside the test process, headless, with a report address among its options,
// then checks what a loopback server received and what the data directory holds. The fixture puts
// the key in the environment and picks a directory named after the process; Run turns the
// arguments into options and plays the app to its end. Requests are read after the server has
// stopped, and the preferences and the log after Run has returned. The directory is removed before
// and after each test, so no test starts from another's files.
class ReportRun : public ::testing::Test {
protected:
    ReportRun() {
        dir = std::filesystem::temp_directory_path() / ("hexvale-report-run-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        ::setenv("HEXVALE_REPORT_KEY", "k123", 1);
    }
    ~ReportRun() override {
        ::unsetenv("HEXVALE_REPORT_KEY");
        std::filesystem::remove_all(dir);
    }
    // One headless run of 300 frames; its exit code.
    int Run(std::vector<std::string> extra) {
        std::vector<std::string> args{"hexvale", "--headless", "--frames", "300", "--seed", "3", "--data-dir", dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers lead into the strings of args, so args must be complete by now: a later
        // insert could move the strings and leave the pointers dangling.
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        const app::ParseResult parsed = app::ParseOptions(static_cast<int>(argv.size()), argv.data());
        // Refused options give -1, which no caller accepts, so they cannot pass for a normal exit.
        if (!parsed.options) return -1;
        ::testing::internal::CaptureStdout();
        // The App is a temporary: its destructor has finished by the end of this line, before a
        // test opens the files.
        const int code = app::App(*parsed.options).Run();
        ::testing::internal::GetCapturedStdout();
        return code;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A file without an "ID" gives an empty string; a missing or broken file makes parse throw,
    // which fails the test.
    std::string InstallationId() { return nlohmann::json::parse(Read(dir / "preferences.json")).value("ID", ""); }

    std::filesystem::path dir;
};

TEST_F(ReportRun, EachRunPostsOneReportForTheSameInstallationAndNoFileHoldsTheKey) {
    std::vector<std::string> players;
    // Both runs use the same directory, so the second finds the first one's preferences. The
    // server is new each time, so the count of one is per run.
    for (int run = 0; run < 2; ++run) {
        LoopbackHttpServer server;
        ASSERT_EQ(Run({"--report-url", server.Url()}), 0);
        server.Stop();  // the app has exited: everything it sent is in
        ASSERT_EQ(server.Requests().size(), 1u) << "run " << run;
        const std::string request = server.Requests()[0];
        EXPECT_EQ(request.rfind("POST /api/installations/player_play_time ", 0), 0u);
        EXPECT_EQ(LoopbackHttpServer::HeaderOf(request, "Authorization"), "Basic k123");
        // The ordered form keeps the keys as sent; plain json would sort them, and begin() would
        // no longer be the first key on the wire.
        const auto body = nlohmann::ordered_json::parse(LoopbackHttpServer::BodyOf(request));
        ASSERT_EQ(body.size(), 5u);
        EXPECT_EQ(body.begin().key(), "app_id");
        players.push_back(body["player_id"]);
        EXPECT_EQ(players.back(), InstallationId());
    }
    EXPECT_EQ(players[0], players[1]);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) {
            EXPECT_EQ(Read(entry.path()).find("k123"), std::string::npos) << entry.path();
        }
}

TEST_F(ReportRun, StoppedServerOrBadAddressIsOneWarningAndTheRunEndsAsUsual) {
    LoopbackHttpServer stopped;
    stopped.Stop();
    for (const std::string& url : {stopped.Url(), std::string("ftp://127.0.0.1/"), std::string("http://")}) {
        // A fresh directory per address means the log read below holds one run only.
        std::filesystem::remove_all(dir);
        ASSERT_EQ(Run({"--report-url", url}), 0) << url;
        const std::string log = Read(dir / "hexvale.log");
        // One warning about the report (other warnings, e.g. a missing sound device, are not counted).
        size_t warnings = 0;
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);)
            warnings += line.rfind("warning:", 0) == 0 && line.find("report") != std::string::npos;
        EXPECT_EQ(warnings, 1u) << url << "\n" << log;
        EXPECT_EQ(log.find("k123"), std::string::npos);
    }
}

TEST_F(ReportRun, KeyFileIsReadAndWithoutAnAddressNothingIsSaidAboutReports) {
    LoopbackHttpServer server;
    std::filesystem::create_directories(dir);
    // The key file sits beside the data directory, not in it. The fixture's "k123" is still in the
    // environment, so the header checked below also shows that the file wins over it.
    const std::filesystem::path keyFile = dir.parent_path() / ("hexvale-report-key-" + std::to_string(::getpid()));
    std::ofstream(keyFile) << "from-file-7\n";
    ASSERT_EQ(Run({"--report-url", server.Url(), "--report-key-file", keyFile.string()}), 0);
    std::filesystem::remove(keyFile);
    server.Stop();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(LoopbackHttpServer::HeaderOf(server.Requests()[0], "Authorization"), "Basic from-file-7");

    std::filesystem::remove_all(dir);
    ASSERT_EQ(Run({}), 0);
    EXPECT_EQ(Read(dir / "hexvale.log").find("report"), std::string::npos);
}

}  // namespace
