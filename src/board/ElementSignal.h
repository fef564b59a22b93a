#pragma once
// One of an element's three signals, as a multicast event: handlers get the
// sender and the argument record, in the order they were added, interleaved
// with the element's links. The order itself lives in the element network;
// the signal holds the handlers. A handler added during a wave is first called
// by the next wave; one removed during a wave is not called after its removal.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "board/ElementNetwork.h"
#include "engine/Event.h"

namespace game::board {

class ElementSignal {
public:
    using Handler = std::function<void(const void* sender, const engine::EventArgs& args)>;

    ElementSignal(ElementNetwork::Node node, ElementSignalKind kind);
    ElementSignal(const ElementSignal&) = delete;
    ElementSignal& operator=(const ElementSignal&) = delete;
    ~ElementSignal();

    engine::HandlerId Add(Handler handler);
    // An unknown or already removed id is ignored.
    void Remove(engine::HandlerId id);
    // Links and handlers.
    size_t Count() const { return ElementNetwork::Instance().EntryCount(Node(), Kind()); }
    bool Empty() const { return Count() == 0; }

    ElementNetwork::Node Node() const { return _bits & kNodeMask; }

private:
    friend class ElementNetwork;
    void Call(std::uint32_t slot, const void* sender, const engine::EventArgs& args);
    void Free(std::uint32_t slot);  // its entry is gone from the network

    struct Slot {
        engine::HandlerId id = 0;  // 0 once removed
        // On the heap so that it stays put while it runs, even if it adds handlers.
        std::unique_ptr<Handler> handler;
    };
    struct Handlers {
        std::vector<Slot> slots;
        engine::HandlerId lastId = 0;
    };
    // The handler lists of the signals that have any, by signal: the
    // elements of a board pass their signals on over links and almost never
    // carry handlers of their own, and a board of 10,000 tiles has 180,000
    // signals, so a signal holds no pointer for them.
    using HandlerTable = std::unordered_map<const ElementSignal*, std::unique_ptr<Handlers>>;
    static HandlerTable& Table();
    Handlers& OwnHandlers() const { return *Table().at(this); }

    // Node, kind and whether it has handlers in one word: three signals of
    // every element of a large board.
    static constexpr int kKindShift = 29;
    static constexpr std::uint32_t kNodeMask = (1u << kKindShift) - 1;
    static constexpr std::uint32_t kHasHandlers = 1u << 31;
    ElementSignalKind Kind() const { return static_cast<ElementSignalKind>((_bits >> kKindShift) & 3u); }
    bool HasHandlers() const { return (_bits & kHasHandlers) != 0; }
    std::uint32_t _bits;
};

}  // namespace game::board
