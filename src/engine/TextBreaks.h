#pragma once
// Where a line of text may break. Between spaces, and between two wide
// (CJK) characters, except where the two belong to one word of the game's
// texts (完成, 任务, ...: a reader must not meet half a word at a line's end)
// or where punctuation must stay with its neighbour (no line starts with
// "，" or "！", none ends with "「").
namespace engine {

// Whether a line may end after `before` when `after` follows it; for wide characters.
bool MayBreakBetweenWide(char32_t before, char32_t after);

}  // namespace engine
