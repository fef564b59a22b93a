#include "board/ElementSignal.h"

#include <utility>

namespace game::board {

engine::HandlerId ElementSignal::Add(Handler handler) {
    size_t slot = 0;
    while (slot < _slots.size() && _slots[slot].handler) ++slot;
    if (slot == _slots.size()) _slots.emplace_back();
    _slots[slot].id = ++_lastId;
    _slots[slot].handler = std::make_unique<Handler>(std::move(handler));
    ElementNetwork::Instance().AddHandler(_node, _kind, static_cast<std::uint32_t>(slot));
    return _lastId;
}

void ElementSignal::Remove(engine::HandlerId id) {
    if (id == 0) return;
    for (size_t slot = 0; slot < _slots.size(); ++slot) {
        if (_slots[slot].id != id) continue;
        _slots[slot].id = 0;
        // The handler itself is freed once no wave can be running it.
        ElementNetwork::Instance().RemoveHandler(_node, _kind, static_cast<std::uint32_t>(slot));
        return;
    }
}

void ElementSignal::Call(std::uint32_t slot, const void* sender, const engine::EventArgs& args) {
    Handler* handler = _slots[slot].handler.get();
    if (handler && *handler) (*handler)(sender, args);
}

void ElementSignal::Free(std::uint32_t slot) { _slots[slot].handler.reset(); }

}  // namespace game::board
