#pragma once
// What the process holds, for the benchmarks and the soak run.
#include <malloc.h>

#include <fstream>
#include <string>

#include "engine/ObjectPool.h"

namespace bench {

// Peak resident memory so far, in KiB.
inline long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Heap bytes in use (resident memory keeps what earlier runs freed); what
// lies on the object pool's free lists is free memory too.
inline long HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long>(info.uordblks + info.hblkhd - engine::ObjectPool::FreeBytes());
}

}  // namespace bench
