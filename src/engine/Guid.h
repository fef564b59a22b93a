#pragma once
// Random identifiers in the standard 36-character text form
// ("3f2b8c1e-9d4a-4e7b-8c2f-1a2b3c4d5e6f", version 4). Drawn from the
// operating system's random source, never from the seeded game random.
#include <string>

namespace engine {

class Guid {
public:
    static std::string NewText();
    // Eight, four, four, four and twelve hexadecimal digits joined by dashes.
    static bool IsText(const std::string& text);
};

}  // namespace engine
