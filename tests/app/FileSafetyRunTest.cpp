// The whole game against a data folder that is hostile or broken: links and
// FIFOs planted in it, a folder it may not write, a stop signal. Nothing is
// written through a link, nothing blocks, and no write waits for the disk on
// the frame's thread.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "board/LocalDiskSaveManager.h"
#include "engine/FileSystem.h"
#include "TestFiles.h"

using testsupport::ReadFile;

namespace fs = std::filesystem;

namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class FileSafetyRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("hexvale-file-safety-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(data());
        fs::create_directories(outside());
    }
    void TearDown() override {
        fs::permissions(data(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    fs::path data() const { return root / "data"; }
    fs::path outside() const { return root / "outside"; }

    int RunInProcess(std::vector<const char*> extra) {
        std::vector<const char*> args{"hexvale", "--headless", "--seed", "5", "--data-dir", dataDir.c_str()};
        args.insert(args.end(), extra.begin(), extra.end());
        const app::ParseResult parsed = app::ParseOptions(static_cast<int>(args.size()), args.data());
        EXPECT_TRUE(parsed.options) << parsed.error;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = app::App(*parsed.options).Run();
        ::testing::internal::GetCapturedStdout();
        stderrText = ::testing::internal::GetCapturedStderr();
        return code;
    }

    // The real program in a process of its own; stderr goes to a file.
    pid_t Start(std::vector<std::string> extra, std::function<void()> inChild = {}) {
        const std::string errFile = (root / "stderr.txt").string();
        const pid_t child = ::fork();
        if (child != 0) return child;
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::freopen("/dev/null", "w", stdout);
        if (inChild) inChild();
        std::vector<std::string> args{HEXVALE_BINARY, "--headless", "--seed", "5", "--data-dir", data().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(HEXVALE_BINARY, argv.data());
        ::_exit(127);
    }

    // The exit status, or -1 when the program was still running at the deadline (it is then killed).
    static int WaitForExit(pid_t child, std::chrono::seconds deadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    fs::path root;
    std::string dataDir = (fs::temp_directory_path() / "unset").string();
    std::string stderrText;
};

// Links planted for the log and the save's temporary file point outside the
// data folder: the game writes through neither. The log's link stays (the game
// plays without a log); the temporary file's is replaced by the save's own.
TEST_F(FileSafetyRun, PlantedLinksAreNeverWrittenThrough) {
    const struct {
        const char* what;
        const char* planted;
        bool linkStays;
    } cases[] = {
        {"the log", "hexvale.log", true},
        {"the analytics", "analytics.jsonl", true},
        {"the save's temporary file", "SaveFile.brenvo.tmp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data());
        fs::create_directories(data());
        dataDir = data().string();
        std::ofstream(outside() / "victim") << "theirs";
        fs::create_symlink(outside() / "victim", data() / c.planted);

        EXPECT_EQ(RunInProcess({"--skip-tutorial", "--bot", "2"}), 0) << stderrText;

        EXPECT_EQ(ReadFile(outside() / "victim"), "theirs");
        EXPECT_EQ(std::distance(fs::directory_iterator(outside()), fs::directory_iterator()), 1);
        EXPECT_EQ(fs::is_symlink(data() / c.planted), c.linkStays);
        EXPECT_TRUE(fs::is_regular_file(data() / "SaveFile.brenvo"));
    }
}

// The first save, the saves after each move (the journal), the quit save and
// the preferences are all written by the file worker.
TEST_F(FileSafetyRun, NoWriteWaitsForTheDiskOnTheFramesThread) {
    dataDir = data().string();
    std::mutex mutex;
    std::vector<std::thread::id> writers;
    std::set<std::string> written;
    engine::FileSystem::SetWriteListener([&](const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        writers.push_back(std::this_thread::get_id());
        written.insert(fs::path(path).filename().string());
    });
    const int code = RunInProcess({"--skip-tutorial", "--bot", "3"});
    engine::FileSystem::SetWriteListener(nullptr);

    EXPECT_EQ(code, 0) << stderrText;
    EXPECT_EQ(written, (std::set<std::string>{"SaveFile.brenvo", "SaveFile.brenvo.journal", "preferences.json"}));
    for (const std::thread::id& writer : writers) EXPECT_NE(writer, std::this_thread::get_id());
    EXPECT_TRUE(game::LocalDiskSaveManager::FromFileText(ReadFile(data() / "SaveFile.brenvo")));
}

// A FIFO as the analytics log once blocked the game before its first frame
// with the stop signals ignored. Now it is refused, the game plays, and a
// SIGTERM ends it through its usual quit: the last save lands.
TEST_F(FileSafetyRun, AStopSignalEndsTheGameThroughItsQuitEvenWithAFifoInTheFolder) {
    ASSERT_EQ(::mkfifo((data() / "analytics.jsonl").c_str(), 0600), 0);
    const pid_t child = Start({"--skip-tutorial", "--bot", "100000", "--bot-pace", "fast"});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(data() / "SaveFile.brenvo") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // some moves into the game
    ::kill(child, SIGTERM);

    EXPECT_EQ(WaitForExit(child, std::chrono::seconds(30)), 0) << ReadFile(root / "stderr.txt");

    const auto save = game::LocalDiskSaveManager::FromFileText(ReadFile(data() / "SaveFile.brenvo"));
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->isTutorialComplete);
    EXPECT_NE(ReadFile(root / "stderr.txt").find("analytics.jsonl"), std::string::npos);
}

// A folder the game may not write: it restores what is there, plays without
// saving, and says so once.
TEST_F(FileSafetyRun, AReadOnlyDataFolderPlaysWithoutSavingAndSaysSoOnce) {
    game::ActiveSaveData saved;
    saved.isTutorialComplete = true;
    saved.highScore = 70;
    const std::string file = game::LocalDiskSaveManager::ToFileText(saved);
    std::ofstream(data() / "SaveFile.brenvo", std::ios::binary) << file;
    fs::permissions(data(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(root, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // The superuser may write anywhere: the game runs as nobody then.
    const pid_t child = Start({"--skip-tutorial", "--bot", "2"}, [] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    });

    const int code = WaitForExit(child, std::chrono::seconds(60));
    const std::string said = ReadFile(root / "stderr.txt");
    EXPECT_EQ(code, 0) << said;
    EXPECT_EQ(Count(said, "playing without saving"), 1) << said;
    EXPECT_EQ(Count(said, "error"), 0) << said;
    EXPECT_EQ(ReadFile(data() / "SaveFile.brenvo"), file);
    EXPECT_EQ(std::distance(fs::directory_iterator(data()), fs::directory_iterator()), 1);
}

}  // namespace
