/*
 * Measures UTF-8 text through one replaceable function shared by all labels, or through a rough
 * estimate while that function is empty. The estimate decodes the string one code point at a time
 * and sums widths per line. Decoding moves forward by at least one byte even on malformed input,
 * so the loop ends.
 */
#include "engine/UiText.h"

#include <algorithm>

namespace engine {
namespace {

// Built on first use, so it is ready even if another static initialiser installs a measure.
UiTextMeasure& InstalledMeasure() {
    static UiTextMeasure measure;
    return measure;
}

}  // namespace

char32_t NextCodePoint(const std::string& text, size_t& pos) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // C0 and C1 are excluded because they could only begin overlong forms of ASCII.
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++pos;
        return kReplacement;
    }
    pos += length;
    return c;
}

bool IsWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

Vec2 UiText::DefaultMeasure(const std::string& text, float fontSize) {
    float widest = 0;
    float line = 0;
    // "ab\nc" at size 10 has line widths 1 and 0.5, giving 10 by 20.
    int lines = text.empty() ? 0 : 1;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = NextCodePoint(text, pos);
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += IsWideCodePoint(c) ? 1.0f : 0.5f;
    }
    // The last line has no newline to record its width.
    widest = std::max(widest, line);
    return Vec2(widest * fontSize, lines * fontSize);
}

void UiText::SetMeasure(UiTextMeasure measure) { InstalledMeasure() = std::move(measure); }

Vec2 UiText::Measure() const { return MeasureText(text, fontSize); }

Vec2 UiText::MeasureText(const std::string& text, float fontSize) {
    const UiTextMeasure& measure = InstalledMeasure();
    return measure ? measure(text, fontSize) : DefaultMeasure(text, fontSize);
}

}  // namespace engine
