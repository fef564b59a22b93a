#pragma once
// One shared copy of every object name, tag and mesh name: a board holds some
// 100,000 objects under a few dozen names, and a name is only read (look-ups
// by name, log lines, the renderer's catalogue), so each object keeps a
// pointer instead of its own string.
// Names live for the whole process; the set of names a game uses is small.
#include <string>
#include <string_view>

namespace engine {

class NameTable {
public:
    // The stored copy equal to `name`; the same address for equal names.
    static const std::string& Intern(std::string_view name);
};

}  // namespace engine
