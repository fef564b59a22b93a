#pragma once
// A short list of numbers, one per element of a tile: a saved tile's element
// indexes or kinds. Six, the count of a whole tile, sit in the list itself;
// a longer list (only a damaged save file has one) goes to the heap. A board
// of 10,000 tiles otherwise holds 40,000 heap blocks of six numbers, in the
// tiles' records and in the save record.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace game {

class ElementValueList {
public:
    using value_type = std::int32_t;
    using size_type = std::size_t;
    using iterator = std::int32_t*;
    using const_iterator = const std::int32_t*;
    static constexpr std::uint32_t kInPlace = 6;

    ElementValueList() {}
    ElementValueList(std::initializer_list<std::int32_t> values) { Assign(values.begin(), values.size()); }
    ElementValueList(const ElementValueList& other) { Assign(other.data(), other.size()); }
    ElementValueList(ElementValueList&& other) noexcept { Take(other); }
    ~ElementValueList() { Release(); }
    ElementValueList& operator=(const ElementValueList& other) {
        if (this != &other) Assign(other.data(), other.size());
        return *this;
    }
    ElementValueList& operator=(ElementValueList&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ElementValueList& operator=(std::initializer_list<std::int32_t> values) {
        Assign(values.begin(), values.size());
        return *this;
    }

    size_type size() const { return _size; }
    bool empty() const { return _size == 0; }
    std::int32_t* data() { return OnHeap() ? _heap : _inPlace; }
    const std::int32_t* data() const { return OnHeap() ? _heap : _inPlace; }
    iterator begin() { return data(); }
    iterator end() { return data() + _size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + _size; }
    std::int32_t& operator[](size_type i) { return data()[i]; }
    const std::int32_t& operator[](size_type i) const { return data()[i]; }

    void clear() { _size = 0; }
    void reserve(size_type count) {
        if (count > _capacity) Grow(static_cast<std::uint32_t>(count));
    }
    void push_back(std::int32_t value) {
        if (_size == _capacity) Grow(_capacity * 2);
        data()[_size++] = value;
    }

    friend bool operator==(const ElementValueList& a, const ElementValueList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const ElementValueList& a, const std::vector<std::int32_t>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    bool OnHeap() const { return _capacity > kInPlace; }
    void Assign(const std::int32_t* values, size_type count) {
        _size = 0;
        reserve(count);
        std::copy(values, values + count, data());
        _size = static_cast<std::uint32_t>(count);
    }
    void Grow(std::uint32_t capacity) {
        std::int32_t* bigger = new std::int32_t[capacity];
        std::copy(begin(), end(), bigger);
        Release();
        _heap = bigger;
        _capacity = capacity;
    }
    void Release() {
        if (OnHeap()) delete[] _heap;
        _capacity = kInPlace;
    }
    // Leaves `other` empty.
    void Take(ElementValueList& other) {
        _size = other._size;
        _capacity = other._capacity;
        if (other.OnHeap()) _heap = other._heap;
        else std::copy(other._inPlace, other._inPlace + other._size, _inPlace);
        other._size = 0;
        other._capacity = kInPlace;
    }

    union {
        std::int32_t _inPlace[kInPlace];
        std::int32_t* _heap;
    };
    std::uint32_t _size = 0;
    std::uint32_t _capacity = kInPlace;
};

}  // namespace game
