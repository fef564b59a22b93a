#pragma once
// The decoration pieces that glow with one element, in the order added. A
// board's element belongs to one piece at most (the piece that draws its
// kind's run of edges) and a board of 10,000 tiles has 60,000 elements, so the first piece is held in place and any
// further ones in one table by list, made on the first second piece; a list
// costs no heap of its own.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace game::board {

class ObjectHighlighter;

class ObjectHighlighterList {
public:
    using value_type = engine::Ref<ObjectHighlighter>;

    ObjectHighlighterList() = default;
    ObjectHighlighterList(const ObjectHighlighterList&) = delete;
    ObjectHighlighterList& operator=(const ObjectHighlighterList&) = delete;
    ~ObjectHighlighterList() { clear(); }

    void push_back(const value_type& piece);
    void clear();
    size_t size() const;
    bool empty() const { return !_first.IsSet() && !HasMore(); }
    const value_type& operator[](size_t i) const {
        if (!_first.IsSet()) return More()[i];
        return i == 0 ? _first : More()[i - 1];
    }
    const value_type& at(size_t i) const;  // std::out_of_range past the end

    class const_iterator {
    public:
        const_iterator(const ObjectHighlighterList& list, size_t i) : _list(&list), _i(i) {}
        const value_type& operator*() const { return (*_list)[_i]; }
        const value_type* operator->() const { return &(*_list)[_i]; }
        const_iterator& operator++() {
            ++_i;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return _i == other._i; }
        bool operator!=(const const_iterator& other) const { return _i != other._i; }

    private:
        const ObjectHighlighterList* _list;
        size_t _i;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

private:
    using MoreTable = std::unordered_map<const ObjectHighlighterList*, std::vector<value_type>>;
    static MoreTable& Table();
    // Only a look-up while some list has more than one piece.
    bool HasMore() const { return !Table().empty() && Table().count(this) != 0; }
    const std::vector<value_type>& More() const { return Table().at(this); }

    value_type _first;  // the first piece; unset while the list is empty (or begins with nothing)
};

}  // namespace game::board
