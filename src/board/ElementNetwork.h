#pragma once
// Every element's links and handlers, and the light and score guards, kept in
// one flat array indexed by the element's node rather than inside the element
// objects. A wave over an area then walks one contiguous array instead of
// chasing pointers from object to object, so its cost per element stays flat
// however large the area grows (a wave of 100,000 elements otherwise spends
// most of its time waiting on memory).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace game::board {

class ScoreCalculator;
class TileComponent;

enum class ElementSignalKind : std::uint8_t { EnableHighlight, DisableHighlight, GiveScore };
constexpr int kElementSignalKinds = 3;

class ElementNetwork {
public:
    using Node = std::uint32_t;

    // One network for the process: elements of any scene or engine can join it.
    static ElementNetwork& Instance();

    Node Join(TileComponent& element);
    // Room for that many more elements at once (a board restored whole).
    void Reserve(std::size_t elements);
    // Links to a node that has left are skipped; its slot is used again.
    void Leave(Node node);

    // `from` passes both highlight signals on to `to`, and the score signal
    // too when withScore, after the entries added before.
    void AddLink(Node from, Node to, bool withScore);
    // One of the element's own handlers (`slot` in its ElementSignal) in the
    // same order as the links.
    void AddHandler(Node node, ElementSignalKind signal, std::uint32_t slot);
    void RemoveHandler(Node node, ElementSignalKind signal, std::uint32_t slot);
    size_t EntryCount(Node node, ElementSignalKind signal) const;

    bool IsLit(Node node) const { return (_nodes[node].state & kLit) != 0; }
    size_t LitCount() const { return _litCount; }
    bool IsScored(Node node) const { return (_nodes[node].state & kScored) != 0; }
    void ClearScored(Node node) { _nodes[node].state &= ~kScored; }

    // What is wrong with the network, empty when nothing is: every place of
    // the packed store held once, every link between like kinds, and every
    // link between two tiles matched by its way back with the same score.
    std::vector<std::string> Validate() const;

    // Takes the signal at `node` and passes it on over everything linked. A
    // score wave started here adds into the calculator of the wave it runs
    // inside, if any.
    void Send(ElementSignalKind signal, Node node, const void* sender, const engine::EventArgs& args);
    // A score wave whose elements add their score into `calculator`.
    void Score(Node node, ScoreCalculator& calculator, const void* sender, const engine::EventArgs& args);

private:
    struct Entry {
        std::uint32_t target;  // a node for a link, a handler slot otherwise
        std::uint32_t tag;     // a link: the target's generation | kScoreLink; or one of the tags below
    };
    static constexpr std::uint32_t kHandlerTag = 0x80000000u;
    static constexpr std::uint32_t kRemovedTag = 0xC0000000u;
    static constexpr std::uint32_t kScoreLink = 0x40000000u;       // the link carries the score signal too
    static constexpr std::uint32_t kGenerationMask = 0x1FFFFFFFu;  // never reaches the flags above
    // Only in a node's own two places, never read as entries: a free place,
    // and the index + 1 of a list kept aside (`target`).
    static constexpr std::uint32_t kFreeTag = 0xE0000000u;
    static constexpr std::uint32_t kAsideTag = 0xA0000000u;

    // Links are only made for all three signals at once (the score one
    // optionally), and elements almost never carry handlers, so a node keeps
    // one list of links for all three signals. A node that gets a handler
    // moves to a list per signal, kept aside (each starts as a copy of the
    // links, so positions in it stay those of the shared list, which a
    // running wave counts on). On a large board every element has at most
    // two links (one round its tile, one to the facing neighbour): those sit
    // in the node's two places; with more, the second place names an
    // overflow list that holds the links from the second on.
    static constexpr size_t kInlineEntries = 2;
    using EntryVector = std::vector<Entry>;
    struct Signals {
        std::array<EntryVector, kElementSignalKinds> lists;
    };

    // state: generation << kGenerationShift | kOwnLists | kScored | kLit, so
    // one read tells a link whether its target is still there and whether it
    // has taken the signal.
    static constexpr std::uint32_t kLit = 1u;
    static constexpr std::uint32_t kScored = 2u;
    static constexpr std::uint32_t kOwnLists = 4u;  // first[0] names the node's lists in _signals
    static constexpr int kGenerationShift = 3;
    // 32 bytes: two to a cache line.
    struct NodeRecord {
        std::uint32_t state = 0;
        std::uint32_t guardWave = 0;  // the score wave that last set the score guard
        TileComponent* element = nullptr;
        std::array<Entry, kInlineEntries> first{{{0, kFreeTag}, {0, kFreeTag}}};
    };

    struct WaveStep;
    struct Wave;

    std::uint32_t Generation(Node node) const { return (_nodes[node].state >> kGenerationShift) & kGenerationMask; }
    static bool HasOverflow(const NodeRecord& record) { return record.first[1].tag == kAsideTag; }
    // The entries of the node's list for that signal: for a shared list, the
    // score signal's include the links without score, which it passes by.
    std::uint32_t ListSize(const NodeRecord& record, ElementSignalKind signal) const {
        if (record.state & kOwnLists)
            return static_cast<std::uint32_t>(
                _signals[record.first[0].target - 1].lists[static_cast<size_t>(signal)].size());
        if (HasOverflow(record)) return 1 + static_cast<std::uint32_t>(_overflow[record.first[1].target - 1].size());
        return record.first[0].tag == kFreeTag ? 0 : record.first[1].tag == kFreeTag ? 1 : 2;
    }
    const Entry& EntryAt(const NodeRecord& record, ElementSignalKind signal, size_t i) const {
        if (record.state & kOwnLists)
            return _signals[record.first[0].target - 1].lists[static_cast<size_t>(signal)][i];
        if (i == 0) return record.first[0];
        return HasOverflow(record) ? _overflow[record.first[1].target - 1][i - 1] : record.first[1];
    }
    void AppendShared(NodeRecord& record, Entry entry);
    void ClearEntries(NodeRecord& record);
    void TakeOwnLists(Node node);
    // Drops removed handlers' entries; only between waves, when no raise is
    // counting on the positions. A node left with no handler goes back to
    // the shared list.
    void Compact(Node node, ElementSignalKind signal);
    bool Idle() const { return _running[0] == nullptr && _running[1] == nullptr && _running[2] == nullptr; }

    // One body per signal, so the wave's inner loop has no signal to test.
    template <ElementSignalKind kSignal>
    void Run(Node node, const void* sender, const engine::EventArgs& args, ScoreCalculator* calculator = nullptr);
    template <ElementSignalKind kSignal>
    bool Take(Node node, Wave& wave);
    void ReleaseScoreGuards(const std::vector<Node>& nodes, std::uint32_t waveId);
    std::unique_ptr<Wave> TakeSpareWave();
    void FinishWave(std::unique_ptr<Wave> wave, ElementSignalKind signal, Wave* outer);
    template <typename Table> static std::uint32_t TakePlace(Table& table, std::vector<std::uint32_t>& freePlaces);

    std::vector<NodeRecord> _nodes;
    std::vector<EntryVector> _overflow;
    std::vector<std::uint32_t> _freeOverflow;
    std::vector<Signals> _signals;
    std::vector<std::uint32_t> _freeSignals;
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
