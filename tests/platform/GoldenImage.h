#pragma once
// Compares a rendered picture with a stored one. Small differences (a
// driver's rounding) pass; a changed shape or colour does not. After a
// deliberate change of the looks, rerun with HEXVALE_UPDATE_GOLDEN=1 to store
// the new pictures, and look at them before committing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Image.h"

namespace golden {

// This run's own folder for the pictures of failed comparisons, made on the
// first failure: runs side by side (another build, another engineer) do not
// overwrite each other's pictures.
inline std::string FailedPictureFolder() {
    static const std::string folder = [] {
        std::string pattern = ::testing::TempDir() + "hexvale-pictures-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        return made ? std::string(made) + "/" : std::string();
    }();
    return folder;
}

inline void ExpectMatches(const platform::Image& image, const std::filesystem::path& stored) {
    const std::string path = stored.string();
    std::string error;
    if (const char* update = std::getenv("HEXVALE_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(image.SavePng(path, &error)) << error;
        return;
    }
    platform::Image golden;
    ASSERT_TRUE(platform::Image::LoadPng(path, golden, &error)) << error;
    ASSERT_EQ(golden.width, image.width);
    ASSERT_EQ(golden.height, image.height);
    size_t differing = 0;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(image.rgba[i + c] - golden.rgba[i + c]));
        differing += worst > 24;
    }
    const size_t pixels = image.rgba.size() / 4;
    if (differing * 1000 > pixels * 2) {  // more than 0.2% of the pixels
        const std::string folder = FailedPictureFolder();
        const std::string actual = folder + stored.stem().string() + "-actual.png";
        if (folder.empty()) error = "no folder of its own could be made in " + ::testing::TempDir();
        const bool kept = !folder.empty() && image.SavePng(actual, &error);
        ADD_FAILURE() << differing << " of " << pixels << " pixels differ from " << path << "; "
                      << (kept ? "this run drew " + actual : "the picture drawn could not be kept: " + error);
    }
}

}  // namespace golden
