#pragma once
// Memory for scene objects and components (Object's own operator new):
// free lists by size class carved from large blocks. A board of
// 10,000 tiles is some 300,000 such allocations; from the pool each costs its
// size rounded to 16 bytes with no per-allocation header, and freeing them all
// at quit is a push onto a list each instead of the general heap's merging.
// Memory freed here is kept for later objects, never returned to the system.
// Under the address sanitizer the general heap is used, so that a use after
// destruction is still caught.
#include <cstddef>
#include <new>

namespace engine {

class ObjectPool {
public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* p, std::size_t bytes);
    // Bytes taken from the system for pooled allocations so far, and of
    // them those on the free lists, ready for the next objects.
    static std::size_t ReservedBytes();
    static std::size_t FreeBytes();
};

// For the small containers every object has (its list of components): an
// object's list of two costs 16 bytes here instead of a heap block of 32.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U> PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { ObjectPool::Free(p, n * sizeof(T)); }
    template <typename U> bool operator==(const PoolAllocator<U>&) const { return true; }
    template <typename U> bool operator!=(const PoolAllocator<U>&) const { return false; }
};

}  // namespace engine
