#include "board/ObjectHighlighterList.h"

#include <stdexcept>

namespace game::board {

ObjectHighlighterList::MoreTable& ObjectHighlighterList::Table() {
    // Never freed: a list may go after the program's statics do.
    static MoreTable* table = new MoreTable();
    return *table;
}

void ObjectHighlighterList::push_back(const value_type& piece) {
    // A piece given as nothing still takes its place, as in any list: in the table.
    if (!_first.IsSet() && piece.IsSet() && !HasMore()) _first = piece;
    else Table()[this].push_back(piece);
}

void ObjectHighlighterList::clear() {
    _first.Reset();
    if (!Table().empty()) Table().erase(this);
}

size_t ObjectHighlighterList::size() const { return (_first.IsSet() ? 1 : 0) + (HasMore() ? More().size() : 0); }

const ObjectHighlighterList::value_type& ObjectHighlighterList::at(size_t i) const {
    if (i >= size()) throw std::out_of_range("ObjectHighlighters");
    return (*this)[i];
}

}  // namespace game::board
