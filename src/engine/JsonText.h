#pragma once
// Guards for JSON texts that come from outside (the save, the preferences,
// remote values). The JSON library builds and copies nested values
// recursively, so a text nested many thousands deep would exhaust the stack:
// such a text is refused before it reaches the parser.
#include <string>
#include <string_view>

namespace engine {

// Deep enough for every file the game writes; nothing it reads nests further.
constexpr int kMaxJsonDepth = 64;

// True when no array or object in the text nests deeper than maxDepth;
// otherwise false, with the reason (and the byte where it happens) in error.
bool JsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth, std::string* error = nullptr);

}  // namespace engine
