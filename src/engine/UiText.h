#pragma once
// A text label: a UTF-8 string drawn inside the element's rectangle. Glyphs,
// wrapping and the exact size of the text are the renderer's business; it
// installs its own measure so game code that sizes things to a text agrees
// with what is drawn. Until then a rough default measure applies.
#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/UiElement.h"

namespace engine {

enum class UiHorizontalAlign { Left, Center, Right };
enum class UiVerticalAlign { Top, Middle, Bottom };

// Size in reference units of `text` drawn at `fontSize` reference units.
using UiTextMeasure = std::function<Vec2(const std::string& text, float fontSize)>;

class UiText : public UiElement {
public:
    UiText() { raycastTarget = true; }

    std::string text;    // UTF-8; "\n" breaks lines
    float fontSize = 48;  // reference units
    Color color;
    UiHorizontalAlign horizontalAlign = UiHorizontalAlign::Center;
    UiVerticalAlign verticalAlign = UiVerticalAlign::Middle;
    // A text wider than the rectangle is drawn smaller to fit it on one line
    // (a score or a count that grew long); it is never drawn larger.
    bool bestFit = false;
    // A text that wraps onto more lines than the rectangle holds is drawn
    // smaller until it fits (a paragraph longer in one language than another).
    bool shrinkToFit = false;

    // The size of this label's text by the installed measure.
    Vec2 Measure() const;
    static Vec2 MeasureText(const std::string& text, float fontSize);

    // Replaces the measure for every label; an empty one restores the default.
    static void SetMeasure(UiTextMeasure measure);
    // Half an em per narrow character, a full em per wide (CJK, full-width)
    // one; one em per line.
    static Vec2 DefaultMeasure(const std::string& text, float fontSize);
};

// Decodes the code point at `pos` and moves `pos` past it. Malformed bytes
// (stray continuations, overlong forms, surrogates, truncated sequences)
// read as U+FFFD one byte at a time, so every string decodes to the end.
char32_t NextCodePoint(const std::string& text, size_t& pos);

// Whether a code point takes a full em (East Asian wide and full-width forms).
bool IsWideCodePoint(char32_t c);

}  // namespace engine
