/*
 * Builds version 4 identifiers from 16 random bytes and checks the shape of identifier text.
 */
#include "engine/Guid.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <random>

namespace engine {

std::string Guid::NewText() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(source() & 0xff);
    // Keeps the low four bits and fixes the high ones: 0xff becomes 0x4f, so the third group
    // starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    // The fourth group therefore starts with 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

// Checks only length, dashes and digits: either letter case and any version pass.
bool Guid::IsText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace engine
