#pragma once
// An empty data folder of the running test's own, made the game's data folder.
// The process id keeps runs from different build folders apart. ctest runs
// every test in a process of its own, so each process removes the folders it
// made when it ends, unless a test failed (they are kept to look at). A child
// a test forks never removes its parent's folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "engine/FileSystem.h"

namespace testsupport {

struct ProcessTestFolders {
    pid_t owner = ::getpid();
    std::set<std::filesystem::path> roots;

    static ProcessTestFolders& Instance() {
        static ProcessTestFolders* folders = [] {
            auto* made = new ProcessTestFolders;
            // Registered after the test framework's instance exists, so it runs
            // while the results can still be read.
            std::atexit([] { Instance().RemoveIfPassed(); });
            return made;
        }();
        return *folders;
    }

    void RemoveIfPassed() {
        if (::getpid() != owner || !::testing::UnitTest::GetInstance()->Passed()) return;
        std::error_code ignored;
        for (const auto& root : roots) std::filesystem::remove_all(root, ignored);
    }
};

inline std::filesystem::path FreshDataDir(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("hexvale-" + area + "-" + std::to_string(::getpid()));
    const std::filesystem::path dir = root / (std::string(info->test_suite_name()) + "." + info->name());
    ProcessTestFolders::Instance().roots.insert(root);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::DataFolder::SetPath(dir.string());
    return dir;
}

}  // namespace testsupport
