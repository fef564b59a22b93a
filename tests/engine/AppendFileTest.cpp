// Files the app only appends to (its log, the analytics events): bounded,
// never written through a link or into a FIFO, and a write error is told once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AppendFile.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// Checks what an append file leaves on disk, with real files in a folder made for the running
// test: which lines survive the size bound, which paths Open refuses, how a failed write is
// reported and which log levels reach the log file. The tests write through AppendFile or Log and
// read the result back from disk. The last two change process-wide state (the file size limit and
// its signal, the log file level), so they put it back before they judge the result.
class AppendFileTest : public ::testing::Test {
protected:
    AppendFileTest() {
        // The process id keeps simultaneous runs apart, the test name keeps the tests of one run
        // apart.
        folder = fs::temp_directory_path() / ("hexvale-append-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~AppendFileTest() override {
        // The error_code form matters: an exception leaving a destructor would end the whole test
        // program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

TEST_F(AppendFileTest, PastItsSizeTheOldestPartGoesFirst) {
    const std::string path = (folder / "analytics.jsonl").string();
    engine::AppendFile file;
    ASSERT_TRUE(file.Open(path, 20));
    // A line is 12 bytes, so two make 24 and pass the bound of 20: every append after the first
    // pushes the line before it into .1, over what was there.
    for (const char* line : {"line 1 ....\n", "line 2 ....\n", "line 3 ....\n", "line 4 ....\n", "line 5 ....\n"})
        file.Append(line);
    EXPECT_EQ(Read(path), "line 5 ....\n");
    EXPECT_EQ(Read(path + ".1"), "line 4 ....\n");  // lines 1 to 3 are gone
    EXPECT_FALSE(fs::exists(path + ".2"));
}

// The FIFO has no reader, so an ordinary blocking open for writing would hang the test instead of
// failing it.
TEST_F(AppendFileTest, WhatIsNotARegularFileOfOursIsRefusedWithoutBlocking) {
    const fs::path outside = folder / "elsewhere";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* reason;
    } cases[] = {
        {"a link to a file elsewhere",
         [&](const fs::path& path) {
             std::ofstream(outside) << "theirs";
             fs::create_symlink(outside, path);
         },
         "link"},
        {"a link to /dev/full", [](const fs::path& path) { fs::create_symlink("/dev/full", path); }, "link"},
        {"a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = folder / "hexvale.log";
        fs::remove_all(path);
        fs::remove(outside);
        c.plant(path);
        engine::AppendFile file;
        std::string error;

        EXPECT_FALSE(file.Open(path.string(), 1 << 20, &error));

        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // An append after a refused Open must not reach the link's target either, which the check
        // below reads back.
        file.Append("a line\n");
        if (fs::exists(outside)) {
            EXPECT_EQ(Read(outside), "theirs");
        }
    }
}

TEST_F(AppendFileTest, AWriteErrorIsToldOnceAndTheCallerGoesOn) {
    const std::string path = (folder / "analytics.jsonl").string();
    engine::AppendFile file;
    std::vector<std::string> told;
    file.OnProblem([&](const std::string& message) { told.push_back(message); });
    ASSERT_TRUE(file.Open(path, 1 << 20));
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ kills the process; ignored, it lets the write fail with an error that can
    // be reported.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering the soft limit alone lets an unprivileged process raise it again. One line is 19
    // bytes, so not even the first fits.
    small.rlim_cur = 16;  // the disk is full after 16 bytes
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 5; ++i) file.Append("a line of twenty b\n");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("cannot write"), std::string::npos) << told[0];
}

// Debug lines (a line for every vibration) stay out of the file by default.
TEST_F(AppendFileTest, TheLogFileLeavesOutDebugLinesUnlessAskedFor) {
    const std::string path = (folder / "hexvale.log").string();
    engine::LogCapture quiet;
    ASSERT_TRUE(engine::Log::OpenFile(path));
    engine::Log::Debug("haptic success at 1.000 s");
    engine::Log::Info("started");
    engine::Log::SetFileLevel(engine::LogLevel::Debug);
    engine::Log::Debug("haptic light at 2.000 s");
    // The level is set through a static call and would outlast this test, so it goes back to Info
    // for those that follow.
    engine::Log::SetFileLevel(engine::LogLevel::Info);
    engine::Log::OpenFile("");
    EXPECT_EQ(Read(path), "info: started\ndebug: haptic light at 2.000 s\n");
}

}  // namespace
