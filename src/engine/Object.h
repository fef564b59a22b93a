#pragma once
// Base of scene objects and components, and the weak reference to them.
// A Ref reads as empty once its object has been destroyed, so no component
// ever holds a dangling pointer to another.
//
// Each object holds a slot in a table of generations for its whole life; its
// destruction moves the slot's generation on. A Ref keeps the pointer, the
// slot and the generation it saw (16 bytes), and reads as empty as soon as
// they differ: no shared control block per object, no reference counts.
// Objects are allocated from the object pool (engine/ObjectPool.h).
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/ObjectPool.h"

namespace engine {

namespace life {
constexpr std::uint32_t kChunkBits = 16;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kChunks = 4096;  // room for 268 million live objects
// Chunks are made once and never move, so reading a generation needs no lock.
extern std::uint32_t* g_generations[kChunks];
inline std::uint32_t Generation(std::uint32_t slot) {
    return g_generations[slot >> kChunkBits][slot & (kChunkSize - 1)];
}
}  // namespace life

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static void* operator new(std::size_t bytes) { return ObjectPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) { ObjectPool::Free(p, bytes); }

    std::uint64_t InstanceId() const { return _instanceId; }
    // True once the end-of-frame destruction has run for this object.
    bool IsDestroyed() const { return _destroyed; }
    // True from the Destroy call on, before the destruction has run.
    bool IsDestroyPending() const { return _destroyPending || _destroyed; }

    std::uint32_t LifeSlot() const { return _lifeSlot; }

private:
    std::uint64_t _instanceId;
    std::uint32_t _lifeSlot;

protected:
    friend class Scene;
    friend class GameObject;
    // Last, so that a derived class's small fields fill the padding after them.
    bool _destroyed = false;
    bool _destroyPending = false;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object) {
        if (object) {
            _slot = static_cast<const Object*>(object)->LifeSlot();
            _generation = life::Generation(_slot);
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!_ptr || life::Generation(_slot) != _generation) return nullptr;
        return static_cast<const Object*>(_ptr)->IsDestroyed() ? nullptr : _ptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }
    bool IsSet() const { return _ptr != nullptr; }  // set to an object, alive or not

private:
    T* _ptr = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
