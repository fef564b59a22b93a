#pragma once
// A list that grew for a burst (a restored board's thousands of delayed calls,
// or of changed renderers) gives the room back once it is mostly unused, so a
// large board does not keep a burst's room for the rest of the game. Growth
// room under steady use stays: `used` is what the list held in its last round
// (before the calls that ran were taken out, before a clear).
#include <cstddef>

namespace engine {

template <typename Vector> void ReleaseSpareRoom(Vector& list, std::size_t used) {
    constexpr std::size_t kAlwaysKept = 64;
    if (list.capacity() > kAlwaysKept && used < list.capacity() / 4) list.shrink_to_fit();
}

}  // namespace engine
