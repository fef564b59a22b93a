#pragma once
// A 64-bit digest of what a frame would draw (the views, the instances, the
// interface's batch), to tell whether it is the picture already on screen.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

class Digest {
public:
    void Add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        if (i < bytes) std::memcpy(&tail, p + i, bytes - i);
        Mix(tail);
        Mix(bytes);
    }
    template <typename T> void AddValue(const T& value) { Add(&value, sizeof value); }
    std::uint64_t Value() const { return _value; }

private:
    void Mix(std::uint64_t word) {
        _value ^= word;
        _value *= 0x100000001b3ull;
        _value ^= _value >> 29;
    }
    std::uint64_t _value = 0xcbf29ce484222325ull;
};

}  // namespace platform
