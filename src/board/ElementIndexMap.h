#pragma once
// A map from element index (0 to 5) to a value, held in the tile itself: six
// values and a mask of the keys present. It reads like the ordered map it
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

    // The slots hold the values only (a key is its slot), so a pair is made
    // when read: bind it as `const auto& [key, value]`, the value a reference
    // into the map.
    template <typename Map, typename Value>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const int, V>;
        using difference_type = std::ptrdiff_t;
        using reference = std::pair<const int, Value&>;
        struct pointer {
            reference pair;
            const reference* operator->() const { return &pair; }
        };

        Iterator() = default;
        Iterator(Map* map, int slot) : _map(map), _slot(slot) { Skip(); }
        template <typename M2, typename V2>
        Iterator(const Iterator<M2, V2>& other) : _map(other._map), _slot(other._slot) {}
        reference operator*() const { return reference(_slot, _map->_values[static_cast<size_t>(_slot)]); }
        pointer operator->() const { return pointer{**this}; }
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
    using iterator = Iterator<ElementIndexMap, V>;
    using const_iterator = Iterator<const ElementIndexMap, const V>;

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
        return _values[static_cast<size_t>(key)];
    }
    V& at(int key) {
        if (!count(key)) throw std::out_of_range("element index not in map");
        return _values[static_cast<size_t>(key)];
    }
    const V& at(int key) const {
        if (!count(key)) throw std::out_of_range("element index not in map");
        return _values[static_cast<size_t>(key)];
    }
    // Like the ordered map's: an existing key keeps its value.
    std::pair<iterator, bool> emplace(int key, V value) {
        Check(key);
        if (Has(key)) return {iterator(this, key), false};
        _values[static_cast<size_t>(key)] = std::move(value);
        _present |= Bit(key);
        return {iterator(this, key), true};
    }
    size_t erase(int key) {
        if (!count(key)) return 0;
        _values[static_cast<size_t>(key)] = V();
        _present &= static_cast<std::uint8_t>(~Bit(key));
        return 1;
    }
    void clear() {
        _values.fill(V());
        _present = 0;
    }

private:
    static bool Valid(int key) { return key >= 0 && key < kSlots; }
    static void Check(int key) {
        if (!Valid(key)) throw std::out_of_range("element index outside 0..5");
    }
    static std::uint8_t Bit(int key) { return static_cast<std::uint8_t>(1u << key); }
    bool Has(int key) const { return (_present & Bit(key)) != 0; }

    std::array<V, kSlots> _values{};
    std::uint8_t _present = 0;
};

}  // namespace game::board
