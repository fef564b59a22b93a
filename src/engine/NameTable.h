#pragma once
// One shared copy of every object name, tag and mesh name: a board holds some
// 100,000 objects under a few dozen names, and a name is only read (look-ups
// by name, log lines, the renderer's catalogue), so each object keeps the
// name's number (4 bytes) instead of its own string.
// Names live for the whole process; the set of names a game uses is small.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

namespace names {
constexpr std::uint32_t kChunkBits = 10;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kChunks = 4096;  // room for 4 million names
// Chunks are made once and never move, and a copy is stored before its number
// is handed out, so reading a name needs no lock.
extern const std::string** g_chunks[kChunks];
}  // namespace names

class NameTable {
public:
    // A name's number: the same for equal names; the empty name is 0.
    using Id = std::uint32_t;
    static constexpr Id kEmpty = 0;
    static Id IdOf(std::string_view name);
    static const std::string& Of(Id id) {
        const std::string** chunk = names::g_chunks[id >> names::kChunkBits];
        return chunk ? *chunk[id & (names::kChunkSize - 1)] : Of(IdOf(""));  // no name stored yet
    }
    // The stored copy equal to `name`; the same address for equal names.
    static const std::string& Intern(std::string_view name) { return Of(IdOf(name)); }
};

}  // namespace engine
