#pragma once
// Every element's links and handlers, and the light and score guards, kept in
// flat arrays indexed by the element's node rather than inside the element
// objects. A wave over an area then walks a few contiguous arrays instead of
// chasing pointers from object to object, so its cost per element stays flat
// however large the area grows (a wave of 100,000 elements otherwise spends
// most of its time waiting on memory).
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace game::board {

class TileComponent;

enum class ElementSignalKind : std::uint8_t { EnableHighlight, DisableHighlight, GiveScore };
constexpr int kElementSignalKinds = 3;

class ElementNetwork {
public:
    using Node = std::uint32_t;

    // One network for the process: elements of any scene or engine can join it.
    static ElementNetwork& Instance();

    Node Join(TileComponent& element);
    // Links to a node that has left are skipped; its slot is used again.
    void Leave(Node node);

    // `from` passes the signal on to `to`, after the entries added before.
    void AddLink(Node from, Node to, ElementSignalKind signal);
    // One of the element's own handlers (`slot` in its ElementSignal) in the
    // same order as the links.
    void AddHandler(Node node, ElementSignalKind signal, std::uint32_t slot);
    void RemoveHandler(Node node, ElementSignalKind signal, std::uint32_t slot);
    size_t EntryCount(Node node, ElementSignalKind signal) const;

    bool IsLit(Node node) const { return (_state[node] & kLit) != 0; }
    size_t LitCount() const { return _litCount; }
    bool IsScored(Node node) const { return (_state[node] & kScored) != 0; }
    void ClearScored(Node node) { _state[node] &= ~kScored; }

    // Takes the signal at `node` and passes it on over everything linked.
    void Send(ElementSignalKind signal, Node node, const void* sender, const engine::EventArgs& args);

private:
    struct Entry {
        std::uint32_t target;  // a node for a link, a handler slot otherwise
        std::uint32_t tag;     // the target's generation for a link, or one of the tags below
    };
    static constexpr std::uint32_t kHandlerTag = 0x80000000u;
    static constexpr std::uint32_t kRemovedTag = 0xC0000000u;
    static constexpr std::uint32_t kGenerationMask = 0x3FFFFFFFu;  // never equal to a tag

    // Most elements pass a signal on to one or two others: those entries sit
    // in the list itself, the rest in an overflow list of their own.
    static constexpr size_t kInlineEntries = 3;
    struct EntryList {
        std::array<Entry, kInlineEntries> first;
        std::uint32_t count = 0;
        std::uint32_t overflow = 0;  // index + 1 into _overflow, 0 for none
    };

    // _state: generation << 2 | kScored | kLit, so one read tells a link
    // whether its target is still there and whether it has taken the signal.
    static constexpr std::uint32_t kLit = 1u;
    static constexpr std::uint32_t kScored = 2u;
    static constexpr int kGenerationShift = 2;

    struct WaveStep;
    struct Wave;

    EntryList& ListOf(Node node, ElementSignalKind signal) { return _lists[static_cast<size_t>(signal)][node]; }
    const EntryList& ListOf(Node node, ElementSignalKind signal) const {
        return _lists[static_cast<size_t>(signal)][node];
    }
    Entry& EntryAt(EntryList& list, size_t i) {
        return i < kInlineEntries ? list.first[i] : _overflow[list.overflow - 1][i - kInlineEntries];
    }
    const Entry& EntryAt(const EntryList& list, size_t i) const {
        return i < kInlineEntries ? list.first[i] : _overflow[list.overflow - 1][i - kInlineEntries];
    }
    void Append(EntryList& list, Entry entry);
    void ClearList(EntryList& list);
    // Drops removed handlers' entries; only between waves, when no raise is
    // counting on the positions.
    void Compact(Node node, ElementSignalKind signal);
    bool Idle() const { return _running[0] == nullptr && _running[1] == nullptr && _running[2] == nullptr; }

    // One body per signal, so the wave's inner loop has no signal to test.
    template <ElementSignalKind kSignal>
    void Run(Node node, const void* sender, const engine::EventArgs& args);
    template <ElementSignalKind kSignal>
    bool Take(Node node, Wave& wave);
    void ReleaseScoreGuards(const std::vector<Node>& nodes, std::uint32_t waveId);
    std::unique_ptr<Wave> TakeSpareWave();
    void FinishWave(std::unique_ptr<Wave> wave, ElementSignalKind signal, Wave* outer);

    std::vector<std::uint32_t> _state;
    std::vector<TileComponent*> _elements;
    std::vector<std::uint32_t> _guardWave;  // the score wave that last set the score guard
    std::array<std::vector<EntryList>, kElementSignalKinds> _lists;
    std::vector<std::vector<Entry>> _overflow;
    std::vector<std::uint32_t> _freeOverflow;
    std::vector<Node> _freeNodes;

    std::array<Wave*, kElementSignalKinds> _running{};
    // Finished waves keep their lists for the next one: a large area would
    // otherwise pay for growing them, page by fresh page, on every wave.
    std::vector<std::unique_ptr<Wave>> _spareWaves;
    std::vector<std::vector<Node>> _spareNodeLists;
    std::vector<std::pair<Node, ElementSignalKind>> _compactLater;
    std::uint32_t _lastWaveId = 0;
    size_t _litCount = 0;
};

}  // namespace game::board
