#include "board/ElementSignal.h"

#include <utility>

namespace game::board {

engine::HandlerId ElementSignal::Add(Handler handler) {
    if (!_handlers) _handlers = std::make_unique<Handlers>();
    std::vector<Slot>& slots = _handlers->slots;
    size_t slot = 0;
    while (slot < slots.size() && slots[slot].handler) ++slot;
    if (slot == slots.size()) slots.emplace_back();
    slots[slot].id = ++_handlers->lastId;
    slots[slot].handler = std::make_unique<Handler>(std::move(handler));
    ElementNetwork::Instance().AddHandler(_node, _kind, static_cast<std::uint32_t>(slot));
    return _handlers->lastId;
}

void ElementSignal::Remove(engine::HandlerId id) {
    if (id == 0 || !_handlers) return;
    std::vector<Slot>& slots = _handlers->slots;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].id != id) continue;
        slots[slot].id = 0;
        // The handler itself is freed once no wave can be running it.
        ElementNetwork::Instance().RemoveHandler(_node, _kind, static_cast<std::uint32_t>(slot));
        return;
    }
}

// Slots reach here only from the network's handler entries, made by Add.
void ElementSignal::Call(std::uint32_t slot, const void* sender, const engine::EventArgs& args) {
    Handler* handler = _handlers->slots[slot].handler.get();
    if (handler && *handler) (*handler)(sender, args);
}

void ElementSignal::Free(std::uint32_t slot) { _handlers->slots[slot].handler.reset(); }

}  // namespace game::board
