/*
 * Moves pictures between the GL framebuffer, memory and PNG data, using libpng's simplified API.
 * Pixels are held as tightly packed 8-bit RGBA rows, so reading the screen, encoding and decoding
 * share one layout. Saving encodes the whole picture in memory first and then hands the bytes to
 * an atomic file write, so an encoding failure leaves the target file untouched.
 */
#include "platform/Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/FileSystem.h"
#include "platform/render/Gl.h"

namespace platform {

Image Image::ReadFramebuffer(int width, int height) {
    Image image;
    // An empty size gives an empty 0 by 0 image without calling GL.
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads bottom row first.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With a height of 5, row 0 trades with 4 and 1 with 3, while
    // the middle row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + row * y;
        std::uint8_t* b = image.rgba.data() + row * (height - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the screen is opaque
    return image;
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only works out the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        if (error) *error = std::string("cannot encode the PNG: ") + png.message;
        return false;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
        if (error) *error = std::string("cannot encode the PNG: ") + png.message;
        return false;
    }
    bytes.resize(size);
    return engine::FileSystem::WriteAllTextAtomic(path, bytes, error);
}

bool Image::LoadPng(const std::string& path, Image& out, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        if (error) *error = "cannot read " + path + ": " + png.message;
        return false;
    }
    // Set after the header is read, this makes libpng convert whatever the file holds to RGBA.
    png.format = PNG_FORMAT_RGBA;
    // From here on out is overwritten, so its contents count only when the method returns true.
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.rgba.data(), 0, nullptr)) {
        if (error) *error = "cannot decode " + path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace platform
