#pragma once
// An RGBA picture in memory, top row first, and its PNG file form (libpng).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    // The current framebuffer's pixels (needs a current GL context).
    static Image ReadFramebuffer(int width, int height);
    // False with the reason in error.
    bool SavePng(const std::string& path, std::string* error) const;
    static bool LoadPng(const std::string& path, Image& out, std::string* error);
};

}  // namespace platform
