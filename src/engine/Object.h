#pragma once
// Base of scene objects and components, and the weak reference to them.
// A Ref reads as empty once its object has been destroyed, so no component
// ever holds a dangling pointer to another.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return _instanceId; }
    // True once the end-of-frame destruction has run for this object.
    bool IsDestroyed() const { return _destroyed; }
    // True from the Destroy call on, before the destruction has run.
    bool IsDestroyPending() const { return _destroyPending || _destroyed; }

private:
    std::uint64_t _instanceId;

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
        if (object) _life = static_cast<const Object*>(object)->weak_from_this();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!_ptr || _life.expired()) return nullptr;
        return static_cast<const Object*>(_ptr)->IsDestroyed() ? nullptr : _ptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const Object> _life;
};

}  // namespace engine
