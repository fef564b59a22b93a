#pragma once
// A map from element index (0 to 5) to a value, held in the tile itself: six
// slots and a mask of the keys present. It reads like the ordered map it
// replaces (keys ascending, pairs of key and value), without a heap node per
// entry: a board of 10,000 tiles held 120,000 such nodes.
#include <array>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace game::board {

template <typename V>
class ElementIndexMap {
public:
    static constexpr int kSlots = 6;
    using value_type = std::pair<const int, V>;

    template <typename Map, typename Pair>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const int, V>;
        using difference_type = std::ptrdiff_t;
        using pointer = Pair*;
        using reference = Pair&;

        Iterator() = default;
        Iterator(Map* map, int slot) : _map(map), _slot(slot) { Skip(); }
        template <typename M2, typename P2>
        Iterator(const Iterator<M2, P2>& other) : _map(other._map), _slot(other._slot) {}
        Pair& operator*() const { return _map->_slots[static_cast<size_t>(_slot)]; }
        Pair* operator->() const { return &**this; }
        Iterator& operator++() {
            ++_slot;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return _slot == other._slot; }
        bool operator!=(const Iterator& other) const { return _slot != other._slot; }

    private:
        template <typename, typename> friend class Iterator;
        void Skip() {
            while (_slot < kSlots && !_map->Has(_slot)) ++_slot;
        }
        Map* _map = nullptr;
        int _slot = kSlots;
    };
    using iterator = Iterator<ElementIndexMap, value_type>;
    using const_iterator = Iterator<const ElementIndexMap, const value_type>;

    ElementIndexMap() : _slots(MakeSlots(std::make_integer_sequence<int, kSlots>())) {}
    ElementIndexMap(const ElementIndexMap& other) : ElementIndexMap() { *this = other; }
    ElementIndexMap& operator=(const ElementIndexMap& other) {
        for (int k = 0; k < kSlots; ++k) _slots[static_cast<size_t>(k)].second = other._slots[static_cast<size_t>(k)].second;
        _present = other._present;
        return *this;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, kSlots); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, kSlots); }

    size_t size() const { return static_cast<size_t>(__builtin_popcount(_present)); }
    bool empty() const { return _present == 0; }
    size_t count(int key) const { return Valid(key) && Has(key) ? 1 : 0; }
    iterator find(int key) { return count(key) ? iterator(this, key) : end(); }
    const_iterator find(int key) const { return count(key) ? const_iterator(this, key) : end(); }

    V& operator[](int key) {
        Check(key);
        _present |= Bit(key);
        return _slots[static_cast<size_t>(key)].second;
    }
    V& at(int key) {
        if (!count(key)) throw std::out_of_range("element index not in map");
        return _slots[static_cast<size_t>(key)].second;
    }
    const V& at(int key) const {
        if (!count(key)) throw std::out_of_range("element index not in map");
        return _slots[static_cast<size_t>(key)].second;
    }
    // Like the ordered map's: an existing key keeps its value.
    std::pair<iterator, bool> emplace(int key, V value) {
        Check(key);
        if (Has(key)) return {iterator(this, key), false};
        _slots[static_cast<size_t>(key)].second = std::move(value);
        _present |= Bit(key);
        return {iterator(this, key), true};
    }
    size_t erase(int key) {
        if (!count(key)) return 0;
        _slots[static_cast<size_t>(key)].second = V();
        _present &= static_cast<std::uint8_t>(~Bit(key));
        return 1;
    }
    void clear() {
        for (auto& slot : _slots) slot.second = V();
        _present = 0;
    }

private:
    template <int... K>
    static std::array<value_type, kSlots> MakeSlots(std::integer_sequence<int, K...>) {
        return {value_type(K, V())...};
    }
    static bool Valid(int key) { return key >= 0 && key < kSlots; }
    static void Check(int key) {
        if (!Valid(key)) throw std::out_of_range("element index outside 0..5");
    }
    static std::uint8_t Bit(int key) { return static_cast<std::uint8_t>(1u << key); }
    bool Has(int key) const { return (_present & Bit(key)) != 0; }

    std::array<value_type, kSlots> _slots;
    std::uint8_t _present = 0;
};

}  // namespace game::board
