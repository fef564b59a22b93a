#include "engine/ObjectPool.h"

#include <array>
#include <atomic>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define HEXVALE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXVALE_POOL_OFF 1
#endif
#endif

namespace engine {
namespace {

[[maybe_unused]] constexpr std::size_t kGranule = 16;
[[maybe_unused]] constexpr std::size_t kLargest = 1024;            // larger objects go to the general heap
[[maybe_unused]] constexpr std::size_t kBlockBytes = 256 * 1024;  // taken from the system at a time

struct FreeSlot {
    FreeSlot* next;
};

struct Pool {
    std::array<FreeSlot*, kLargest / kGranule + 1> free{};
    char* blockCursor = nullptr;
    char* blockEnd = nullptr;
    std::size_t reserved = 0;
    std::size_t freeBytes = 0;
    // Objects are made on the main thread; the lock only keeps a stray
    // thread from corrupting the lists, and costs next to nothing uncontended.
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: objects may be freed during static teardown
    return *pool;
}

class Lock {
public:
    explicit Lock(Pool& p) : _p(p) {
        while (_p.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { _p.busy.clear(std::memory_order_release); }

private:
    Pool& _p;
};

}  // namespace

void* ObjectPool::Allocate(std::size_t bytes) {
#ifdef HEXVALE_POOL_OFF
    return ::operator new(bytes);
#else
    if (bytes > kLargest) return ::operator new(bytes);
    const std::size_t cls = (bytes + kGranule - 1) / kGranule;
    Pool& p = ThePool();
    Lock lock(p);
    if (FreeSlot* slot = p.free[cls]) {
        p.free[cls] = slot->next;
        p.freeBytes -= cls * kGranule;
        return slot;
    }
    const std::size_t size = cls * kGranule;
    if (static_cast<std::size_t>(p.blockEnd - p.blockCursor) < size) {
        // The rest of the old block (less than one object) is given up.
        p.blockCursor = static_cast<char*>(::operator new(kBlockBytes));
        p.blockEnd = p.blockCursor + kBlockBytes;
        p.reserved += kBlockBytes;
    }
    void* out = p.blockCursor;
    p.blockCursor += size;
    return out;
#endif
}

void ObjectPool::Free(void* ptr, std::size_t bytes) {
#ifdef HEXVALE_POOL_OFF
    ::operator delete(ptr);
    (void)bytes;
#else
    if (!ptr) return;
    if (bytes > kLargest) {
        ::operator delete(ptr);
        return;
    }
    const std::size_t cls = (bytes + kGranule - 1) / kGranule;
    Pool& p = ThePool();
    Lock lock(p);
    auto* slot = static_cast<FreeSlot*>(ptr);
    slot->next = p.free[cls];
    p.free[cls] = slot;
    p.freeBytes += cls * kGranule;
#endif
}

std::size_t ObjectPool::ReservedBytes() {
    Pool& p = ThePool();
    Lock lock(p);
    return p.reserved;
}

std::size_t ObjectPool::FreeBytes() {
    Pool& p = ThePool();
    Lock lock(p);
    return p.freeBytes;
}

}  // namespace engine
