/*
 * Keeps items side by side in one pool block and moves them to another block when the capacity
 * changes. Additions go through push_back and removals through erase, which closes the gap and
 * keeps the order. Pointers and iterators into the list hold only until the block moves or items
 * shift.
 */
#pragma once
// The list every scene object keeps twice (its components, its children):
// the items from the object pool, and 16 bytes in the object where a
// std::vector takes 24, on each of a board's tens of thousands of objects.
// It keeps fewer than 4 billion items, and grows by doubling like a vector.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "engine/ObjectPool.h"

namespace engine {

// The first _size places hold live items and the rest is raw memory; _items is null exactly when
// _capacity is 0.
template <typename T>
class PoolList {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    PoolList() = default;
    // A member-wise copy would leave two lists freeing the same block.
    PoolList(const PoolList&) = delete;
    PoolList& operator=(const PoolList&) = delete;
    ~PoolList() {
        clear();
        // The pool finds the size class from the byte count, so this must match the one allocated.
        if (_items) ObjectPool::Free(_items, _capacity * sizeof(T));
    }

    T* begin() { return _items; }
    T* end() { return _items + _size; }
    const T* begin() const { return _items; }
    const T* end() const { return _items + _size; }
    size_t size() const { return _size; }
    size_t capacity() const { return _capacity; }
    bool empty() const { return _size == 0; }
    T& operator[](size_t i) { return _items[i]; }
    const T& operator[](size_t i) const { return _items[i]; }
    T& front() { return _items[0]; }
    const T& front() const { return _items[0]; }
    // Like front, needs a non-empty list; nothing checks it.
    T& back() { return _items[_size - 1]; }
    const T& back() const { return _items[_size - 1]; }

    void reserve(size_t count) {
        if (count > _capacity) MoveTo(count);
    }
    void shrink_to_fit() {
        if (_size == 0 && _items) {
            ObjectPool::Free(_items, _capacity * sizeof(T));
            _items = nullptr;
            _capacity = 0;
        } else if (_size < _capacity) {
            MoveTo(_size);
        }
    }
    // Taking the value by copy or move lets a caller push an item of this same list, even when
    // MoveTo frees the old block. Capacity goes 1, 2, 4, 8, so five pushes end at 8.
    void push_back(T value) {
        if (_size == _capacity) MoveTo(_capacity ? 2 * size_t{_capacity} : 1);
        ::new (static_cast<void*>(_items + _size)) T(std::move(value));
        ++_size;
    }
    iterator insert(const_iterator at, T value) {
        // The index is taken first because push_back may move the block and leave `at` dangling.
        // Inserting X at 1 in a b c gives a b c X, then the rotation makes a X b c.
        const size_t i = static_cast<size_t>(at - _items);
        push_back(std::move(value));
        std::rotate(begin() + i, end() - 1, end());
        return begin() + i;
    }
    // Erasing places 1 and 2 of a b c d moves d to place 1, destroys places 2 and 3 and returns
    // place 1. The capacity stays.
    iterator erase(const_iterator first, const_iterator last) {
        T* from = _items + (first - _items);
        T* to = _items + (last - _items);
        T* kept = std::move(to, end(), from);
        for (T* p = kept; p != end(); ++p) p->~T();
        _size = static_cast<std::uint32_t>(kept - _items);
        return from;
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    template <typename Predicate> size_t EraseIf(Predicate predicate) {
        T* kept = std::remove_if(begin(), end(), predicate);
        const size_t removed = static_cast<size_t>(end() - kept);
        erase(kept, end());
        return removed;
    }
    void clear() {
        for (T* p = begin(); p != end(); ++p) p->~T();
        _size = 0;
    }

private:
    // The capacity must be at least _size, since all items are moved across before the old block
    // is freed.
    void MoveTo(size_t capacity) {
        T* items = static_cast<T*>(ObjectPool::Allocate(capacity * sizeof(T)));
        for (size_t i = 0; i < _size; ++i) {
            ::new (static_cast<void*>(items + i)) T(std::move(_items[i]));
            _items[i].~T();
        }
        if (_items) ObjectPool::Free(_items, _capacity * sizeof(T));
        _items = items;
        _capacity = static_cast<std::uint32_t>(capacity);
    }

    T* _items = nullptr;
    std::uint32_t _size = 0;
    std::uint32_t _capacity = 0;
};

}  // namespace engine
