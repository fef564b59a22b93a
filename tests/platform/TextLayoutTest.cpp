#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "engine/FileSystem.h"
#include "platform/render/Font.h"
#include "engine/UiText.h"
#include "platform/render/UiRenderer.h"

namespace {

// One unit per narrow character, two per wide one: easy widths to reason about.
float Advance(char32_t c) { return engine::IsWideCodePoint(c) ? 2.0f : 1.0f; }

std::vector<std::string> Lines(const std::string& text, float width) {
    std::vector<std::string> out;
    for (const std::u32string& line : platform::WrapText(text, width, Advance)) {
        std::string utf8;
        for (char32_t c : line) {
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else {  // the tests' wide characters are all three-byte forms
                utf8 += static_cast<char>(0xE0 | (c >> 12));
                utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        out.push_back(utf8);
    }
    return out;
}

TEST(TextLayout, BreaksAtNewlinesSpacesAndBetweenWideCharacters) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, {""}},
        {"Level 1", 0, {"Level 1"}},                 // no width: no wrapping
        {"Level 1", 7, {"Level 1"}},                 // fits exactly
        {"Play again now", 10, {"Play again", "now"}},
        {"Play  again", 5, {"Play", "again"}},      // the spaces at the break go
        {"+120\nAMAZING", 20, {"+120", "AMAZING"}},
        {"a\n\nb", 5, {"a", "", "b"}},
        {"Unbreakable", 4, {"Unbreakable"}},         // a word longer than the line stays whole
        {"重玩重玩", 5, {"重玩", "重玩"}},           // CJK breaks between two words
        {"重新开始", 5, {"重新", "开始"}},
        {"你好世界", 3, {"你", "好", "世", "界"}},  // between any two characters that are not one word
        {"+10 非凡", 6, {"+10", "非凡"}},           // a word stays whole
        {"即可完成任务", 6, {"即可", "完成", "任务"}},  // never 完 | 成
        {"你好，世界", 4, {"你", "好，", "世界"}},  // no line starts with punctuation
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
}

// The renderer gives labels its own measure while it lives: game code that
// sizes things to a label agrees with the drawn text, and the default is back
// once the renderer has gone.
TEST(TextLayout, LabelsAreMeasuredWithTheRenderersFont) {
    const engine::Vec2 rough = engine::UiText::DefaultMeasure("Level 1", 48);
    {
        render_fixture::Offscreen offscreen;
        ASSERT_TRUE(offscreen.Open(64, 64)) << offscreen.error;
        engine::UiText label;
        label.text = "Level 1";
        label.fontSize = 48;
        const engine::Vec2 measured = label.Measure();
        EXPECT_NE(measured, rough);
        EXPECT_GT(measured.x, 48 * 2.0f);  // seven glyphs of a proportional font
        EXPECT_LT(measured.x, 48 * 5.0f);
        label.text = "Level 1\nLevel 1";
        EXPECT_FLOAT_EQ(label.Measure().x, measured.x);
        EXPECT_FLOAT_EQ(label.Measure().y, measured.y * 2);
        label.fontSize = 96;
        EXPECT_NEAR(label.Measure().x, measured.x * 2, 0.01f);  // sizes scale exactly, whatever the hinting
        EXPECT_NEAR(label.Measure().y, measured.y * 4, 0.01f);
    }
    engine::UiText label;
    label.text = "Level 1";
    label.fontSize = 48;
    EXPECT_EQ(label.Measure(), rough);
}

}  // namespace

namespace {

// Without a font that covers Chinese, the error names the package to install
// (fontconfig would otherwise hand over any Latin font).
TEST(TextLayout, MissingChineseFontNamesThePackage) {
    const std::string config = ::testing::TempDir() + "hexvale-no-fonts.conf";
    std::string error;
    ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(
        config, "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig></fontconfig>", &error))
        << error;
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    platform::Font missing;
    const bool opened = missing.Open(&error);
    unsetenv("FONTCONFIG_FILE");
    EXPECT_FALSE(opened);
    EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos) << error;

    platform::Font font;
    EXPECT_TRUE(font.Open(&error)) << error;
}

}  // namespace
