#include "engine/Object.h"

#include <atomic>
#include <deque>

namespace engine {

namespace life {
std::uint32_t* g_generations[kChunks] = {};
}

namespace {

std::uint64_t g_nextInstanceId = 1;

// Slots are handed out and given back on the main thread; the flag only keeps
// a stray thread from corrupting the free list. The list grows in blocks: a
// scene going gives back a board's two million slots at once, and a vector
// would copy itself while doubling, at the process's peak.
struct Slots {
    std::deque<std::uint32_t> free;
    std::uint32_t next = 0;
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
};

Slots& TheSlots() {
    static Slots* slots = new Slots;  // never destroyed: objects may die during static teardown
    return *slots;
}

class Lock {
public:
    explicit Lock(Slots& s) : _s(s) {
        while (_s.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Lock() { _s.busy.clear(std::memory_order_release); }

private:
    Slots& _s;
};

std::uint32_t TakeSlot() {
    Slots& s = TheSlots();
    Lock lock(s);
    if (!s.free.empty()) {
        const std::uint32_t slot = s.free.back();
        s.free.pop_back();
        return slot;
    }
    const std::uint32_t slot = s.next++;
    std::uint32_t*& chunk = life::g_generations[slot >> life::kChunkBits];
    if (!chunk) chunk = new std::uint32_t[life::kChunkSize]();  // generations start at 0
    return slot;
}

void GiveBackSlot(std::uint32_t slot) {
    Slots& s = TheSlots();
    Lock lock(s);
    ++life::g_generations[slot >> life::kChunkBits][slot & (life::kChunkSize - 1)];
    s.free.push_back(slot);
}

}  // namespace

Object::Object() : _instanceId(g_nextInstanceId++), _lifeSlot(TakeSlot()) {}

Object::~Object() { GiveBackSlot(_lifeSlot); }

}  // namespace engine
