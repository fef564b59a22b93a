/*
 * Handlers live in a side table keyed by the signal's address, while the network keeps their
 * calling order. Add puts a handler in a slot and enters the slot's number in the network, Call
 * runs the handler of such a number, and Remove withdraws the entry at once but leaves the handler
 * itself in place until Free.
 */
#include "board/ElementSignal.h"

#include <stdexcept>
#include <utility>

namespace game::board {

ElementSignal::HandlerTable& ElementSignal::Table() {
    // Never freed: a signal may go after the program's statics do.
    static HandlerTable* table = new HandlerTable();
    return *table;
}

ElementSignal::ElementSignal(ElementNetwork::Node node, ElementSignalKind kind)
    : _bits(node | static_cast<std::uint32_t>(kind) << kKindShift) {
    // A node has 29 bits here; 536870912 would already spill into the kind bits above them.
    if (node > kNodeMask) throw std::length_error("too many board elements");
}

ElementSignal::~ElementSignal() {
    // Remove leaves the bit set even when the last handler goes, so the table entry is dropped
    // here.
    if (HasHandlers()) Table().erase(this);
}

engine::HandlerId ElementSignal::Add(Handler handler) {
    if (!HasHandlers()) {
        Table()[this] = std::make_unique<Handlers>();
        _bits |= kHasHandlers;
    }
    Handlers& handlers = OwnHandlers();
    std::vector<Slot>& slots = handlers.slots;
    // A slot counts as free by its handler, not its id: a removed one keeps its handler until
    // Free, so its number isn't handed out before then.
    size_t slot = 0;
    while (slot < slots.size() && slots[slot].handler) ++slot;
    if (slot == slots.size()) slots.emplace_back();
    slots[slot].id = ++handlers.lastId;
    slots[slot].handler = std::make_unique<Handler>(std::move(handler));
    ElementNetwork::Instance().AddHandler(Node(), Kind(), static_cast<std::uint32_t>(slot));
    return handlers.lastId;
}

void ElementSignal::Remove(engine::HandlerId id) {
    if (id == 0 || !HasHandlers()) return;
    std::vector<Slot>& slots = OwnHandlers().slots;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].id != id) continue;
        slots[slot].id = 0;
        // The handler itself is freed once no wave can be running it.
        ElementNetwork::Instance().RemoveHandler(Node(), Kind(), static_cast<std::uint32_t>(slot));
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
