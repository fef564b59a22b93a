/*
 * Scans a JSON text once, byte by byte, counting the brackets open outside strings, and stops at
 * the first that goes too deep; it does not recurse, so its own stack use stays constant.
 */
#include "engine/JsonText.h"

namespace engine {

bool JsonNestingWithin(std::string_view text, int maxDepth, std::string* error) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" fails at byte 2, where depth becomes 3.
            if (++depth > maxDepth) {
                if (error)
                    *error = "nested deeper than " + std::to_string(maxDepth) + " levels at byte " + std::to_string(i);
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;  // unbalanced brackets are the parser's to report
        }
    }
    return true;
}

}  // namespace engine
