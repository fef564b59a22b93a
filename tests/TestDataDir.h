#pragma once
// An empty data folder of the running test's own, made the game's data folder.
// The process id keeps runs from different build folders apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/FileSystem.h"

namespace testsupport {

inline std::filesystem::path FreshDataDir(const std::string& area) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("hexvale-" + area + "-" + std::to_string(::getpid())) /
                                      (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::DataFolder::SetPath(dir.string());
    return dir;
}

}  // namespace testsupport
