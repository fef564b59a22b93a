#include "board/ElementSignal.h"

#include <utility>

namespace game::board {

ElementSignal::HandlerTable& ElementSignal::Table() {
    // Never freed: a signal may go after the program's statics do.
    static HandlerTable* table = new HandlerTable();
    return *table;
}

ElementSignal::~ElementSignal() {
    if (_hasHandlers) Table().erase(this);
}

engine::HandlerId ElementSignal::Add(Handler handler) {
    if (!_hasHandlers) {
        Table()[this] = std::make_unique<Handlers>();
        _hasHandlers = true;
    }
    Handlers& handlers = OwnHandlers();
    std::vector<Slot>& slots = handlers.slots;
    size_t slot = 0;
    while (slot < slots.size() && slots[slot].handler) ++slot;
    if (slot == slots.size()) slots.emplace_back();
    slots[slot].id = ++handlers.lastId;
    slots[slot].handler = std::make_unique<Handler>(std::move(handler));
    ElementNetwork::Instance().AddHandler(_node, _kind, static_cast<std::uint32_t>(slot));
    return handlers.lastId;
}

void ElementSignal::Remove(engine::HandlerId id) {
    if (id == 0 || !_hasHandlers) return;
    std::vector<Slot>& slots = OwnHandlers().slots;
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
    Handler* handler = OwnHandlers().slots[slot].handler.get();
    if (handler && *handler) (*handler)(sender, args);
}

void ElementSignal::Free(std::uint32_t slot) { OwnHandlers().slots[slot].handler.reset(); }

}  // namespace game::board
