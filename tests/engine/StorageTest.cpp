// Preferences and atomic file writes against a scratch folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks stored preferences and whole-file writes in a real folder on disk, including what is left
// behind when a write fails. The fixture gives a test an empty folder of its own and captures the
// log, so exact lists of file names can be compared as well as contents. Preferences set through
// one object are read back through a second, which can know them from the file alone. The write
// tests first plant something at the target or at its temporary name, make the call, then look at
// the result and the files that remain.
class Storage : public ::testing::Test {
protected:
    Storage() {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders. The name may still be left from an earlier process with the same id,
        // hence the removal before the folder is made.
        folder = fs::temp_directory_path() /
                 ("hexvale-storage-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~Storage() override {
        // With an error code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }
    // Lists direct entries, folders included, without descending into them. Directory order is
    // unspecified, so the names are sorted before tests compare them with a fixed list.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Goes around FileSystem to plant content. The stream is a temporary, closed at the end of the
    // statement, so the text is in the file when this returns.
    static void WriteRaw(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    LogCapture log;
    fs::path folder;
};

TEST_F(Storage, PreferencesSurviveARestart) {
    {
        Preferences p;
        p.Load(File("prefs.json"));
        p.SetInt("BrenvoPlayerMusic", 0);
        p.SetFloat("volume", 0.25f);
        p.SetString("ID", "player-7");
        p.SetString("odd", std::string("bad \xff byte"));  // not UTF-8: still saved
        p.DeleteKey("volume");
    }
    Preferences again;
    again.Load(File("prefs.json"));
    // The fallback 1 differs from the stored 0, so a lost key would show here.
    EXPECT_EQ(again.GetInt("BrenvoPlayerMusic", 1), 0);
    EXPECT_EQ(again.GetString("ID"), "player-7");
    EXPECT_FALSE(again.HasKey("volume"));
    EXPECT_TRUE(again.HasKey("odd"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Storage, DeferredPreferencesReachTheFileOnlyWhenFlushed) {
    Preferences p;
    p.Load(File("prefs.json"));
    p.SetDeferredWrites(true);
    p.SetInt("Funnel_Key", 3);
    p.SetInt("CURRENT_LEVEL", 2);
    EXPECT_FALSE(FileSystem::Exists(File("prefs.json")));
    EXPECT_EQ(p.GetInt("Funnel_Key"), 3);  // the value is there at once, only the file waits
    EXPECT_TRUE(p.Flush());
    Preferences again;
    again.Load(File("prefs.json"));
    EXPECT_EQ(again.GetInt("Funnel_Key"), 3);
    EXPECT_EQ(again.GetInt("CURRENT_LEVEL"), 2);
}

TEST_F(Storage, PreferenceOfAnotherTypeReadsAsTheDefault) {
    Preferences p;
    p.Load(File("prefs.json"));
    p.SetFloat("f", 1.0f);
    p.SetInt("i", 3);
    // Converting 1.0 would give 1, so a result of -1 shows that the stored type decides.
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetString("i", "none"), "none");
    EXPECT_FLOAT_EQ(p.GetFloat("f"), 1.0f);
    Preferences again;
    again.Load(File("prefs.json"));
    EXPECT_FLOAT_EQ(again.GetFloat("f", 9), 1.0f);  // a whole float stays a float in the file
}

TEST_F(Storage, BrokenPreferencesAreKeptAsideAndDefaultsUsed) {
    // The text breaks off after a complete pair. A reader that salvaged that pair would return 0
    // below instead of the fallback 1.
    WriteRaw(File("prefs.json"), "{\"BrenvoPlayerSound\": 0,");
    Preferences p;
    p.Load(File("prefs.json"));
    EXPECT_EQ(p.GetInt("BrenvoPlayerSound", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be parsed"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json.broken-1"}));
    EXPECT_EQ(FileSystem::ReadAllText(File("prefs.json.broken-1")), "{\"BrenvoPlayerSound\": 0,");

    p.SetInt("BrenvoPlayerSound", 0);  // a fresh file beside the kept one
    WriteRaw(File("prefs.json"), "[1, 2]");  // valid JSON but not an object
    Preferences q;
    q.Load(File("prefs.json"));
    EXPECT_FALSE(q.HasKey("BrenvoPlayerSound"));
    // The number goes up to 2 because broken-1 is taken; reusing it would destroy the first kept
    // file.
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json.broken-1", "prefs.json.broken-2"}));
}

TEST_F(Storage, AtomicWriteReplacesTheWholeFile) {
    const std::string path = File("SaveFile.brenvo");
    // Longer than the next version, so bytes left over from it would show in the comparison.
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "a much longer first version"));
    // Five bytes: a three-byte UTF-8 byte order mark and two braces. Reading must hand the mark
    // back unchanged.
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, std::string("\xEF\xBB\xBF{}", 5)));
    EXPECT_EQ(FileSystem::ReadAllText(path), std::string("\xEF\xBB\xBF{}", 5));
    EXPECT_EQ(Names(), (std::vector<std::string>{"SaveFile.brenvo"}));
}

TEST_F(Storage, AtomicWriteThatCannotCreateItsTemporaryLeavesTheOldFile) {
    const std::string path = File("SaveFile.brenvo");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "old"));
    fs::create_directory(path + ".tmp");  // the temporary's name is taken by a folder
    std::string error;
    EXPECT_FALSE(FileSystem::WriteAllTextAtomic(path, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileSystem::ReadAllText(path), "old");
    fs::remove(path + ".tmp");
    EXPECT_EQ(Names(), (std::vector<std::string>{"SaveFile.brenvo"}));
}

TEST_F(Storage, AtomicWriteFailingHalfwayLeavesTheOldFileAndNoTemporary) {
    const std::string path = File("SaveFile.brenvo");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "old save"));
    // A file size limit makes the write fail after its first bytes, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, it lets
    // the write return an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone, so the process may raise it again without privileges. The 8
    // bytes of the old save fit under 16, the 4096 of the new one do not.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept and checked later because the limit holds for the whole process: an
    // assertion that returned here would leave it in force for later tests.
    const bool ok = FileSystem::WriteAllTextAtomic(path, std::string(4096, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(FileSystem::ReadAllText(path), "old save");
    EXPECT_EQ(Names(), (std::vector<std::string>{"SaveFile.brenvo"}));
}

TEST_F(Storage, ReadOfAMissingFileSaysWhy) {
    std::string error;
    EXPECT_FALSE(FileSystem::ReadAllText(File("missing"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileSystem::Exists(File("missing")));
}

// Something planted where the temporary file goes is never written through:
// the name is removed and the write lands in the data folder, while what a
// link points at stays as it was. A folder in its place refuses the write.
TEST_F(Storage, AtomicWriteNeverFollowsWhatIsInItsTemporaryFilesPlace) {
    const std::string path = File("SaveFile.brenvo");
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    const struct {
        const char* what;
        std::function<void(const std::string& temp)> plant;
        bool written;
    } cases[] = {
        {"a link to a file elsewhere",
         [&](const std::string& temp) {
             WriteRaw((outside / "victim").string(), "theirs");
             // Opening the temporary name for writing would follow this link and overwrite the
             // victim.
             fs::create_symlink(outside / "victim", temp);
         },
         true},
        {"a link to nowhere yet", [&](const std::string& temp) { fs::create_symlink(outside / "new", temp); }, true},
        {"a FIFO", [](const std::string& temp) { ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0); }, true},
        {"a hard link to a file elsewhere",
         [&](const std::string& temp) {
             WriteRaw((outside / "victim").string(), "theirs");
             // Both names share one file, so truncating the temporary in place would empty the
             // victim too.
             fs::create_hard_link(outside / "victim", temp);
         },
         true},
        {"a leftover of ours", [](const std::string& temp) { WriteRaw(temp, "half a sa"); }, true},
        {"a folder", [](const std::string& temp) { fs::create_directories(temp); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(outside);
        fs::create_directories(outside);
        // remove_all deletes a link itself and not its target, and it also clears a folder planted
        // by an earlier case.
        fs::remove_all(path + ".tmp");
        WriteRaw(path, "old save");
        c.plant(path + ".tmp");
        std::string error;

        EXPECT_EQ(FileSystem::WriteAllTextAtomic(path, "new save", &error), c.written) << error;

        EXPECT_EQ(FileSystem::ReadAllText(path), c.written ? "new save" : "old save");
        // Covers the link to nowhere: a write that followed it would have created this file.
        EXPECT_FALSE(fs::exists(outside / "new"));
        if (fs::exists(outside / "victim")) {
            EXPECT_EQ(FileSystem::ReadAllText((outside / "victim").string()), "theirs");
        }
    }
}

// A rewrite in place takes only a regular file of one name; for anything
// else it touches nothing (the caller then writes the file anew).
TEST_F(Storage, RewriteInPlaceTakesOnlyARegularFileOfOneName) {
    const std::string path = File("SaveFile.brenvo.journal");
    const fs::path outside = folder / "outside";
    const struct {
        const char* what;
        std::function<void()> plant;
        bool rewritten;
    } cases[] = {
        {"a file of ours", [&] { WriteRaw(path, "old journal, longer than the new one"); }, true},
        {"nothing", [] {}, false},
        {"a link to a file elsewhere",
         [&] {
             WriteRaw((outside / "victim").string(), "theirs");
             fs::create_symlink(outside / "victim", path);
         },
         false},
        {"a hard link to a file elsewhere",
         [&] {
             WriteRaw((outside / "victim").string(), "theirs");
             fs::create_hard_link(outside / "victim", path);
         },
         false},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
        {"a folder", [&] { fs::create_directories(path); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(outside);
        fs::create_directories(outside);
        fs::remove_all(path);
        c.plant();
        std::string error;

        EXPECT_EQ(FileSystem::RewriteInPlace(path, "new", &error), c.rewritten) << error;

        // The planted journal is longer than the new text, so an exact match also proves that its
        // tail was cut off.
        if (c.rewritten) {
            EXPECT_EQ(FileSystem::ReadAllText(path), "new");
        }
        if (fs::exists(outside / "victim")) {
            EXPECT_EQ(FileSystem::ReadAllText((outside / "victim").string()), "theirs");
        }
        // Made a string because comparing two char pointers would compare addresses. A refused
        // rewrite must not create the file it did not find.
        if (std::string(c.what) == "nothing") {
            EXPECT_FALSE(fs::exists(path));
        }
    }
}

// The file a write replaces is kept under the second name first.
TEST_F(Storage, AtomicWriteKeepsTheFileItReplaces) {
    const std::string path = File("SaveFile.brenvo");
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "first", nullptr, path + ".previous"));
    EXPECT_FALSE(fs::exists(path + ".previous"));
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "second", nullptr, path + ".previous"));
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(path, "third", nullptr, path + ".previous"));
    EXPECT_EQ(FileSystem::ReadAllText(path), "third");
    // One generation is kept: the third write puts "second" where "first" was.
    EXPECT_EQ(FileSystem::ReadAllText(path + ".previous"), "second");
    EXPECT_EQ(Names(), (std::vector<std::string>{"SaveFile.brenvo", "SaveFile.brenvo.previous"}));
}

TEST(DataFolderPaths, FileJoinsWithOneSlash) {
    // The folder is set for the whole process, so the old one is saved here and put back at the
    // end. The checks use EXPECT, which carries on after a failure, so the restore is still
    // reached.
    const std::string before = DataFolder::Path();
    DataFolder::SetPath("/data");
    EXPECT_EQ(DataFolder::File("/SaveFile.brenvo"), "/data/SaveFile.brenvo");
    EXPECT_EQ(DataFolder::File("prefs.json"), "/data/prefs.json");
    DataFolder::SetPath(before);
}

}  // namespace
