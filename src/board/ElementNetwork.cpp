#include "board/ElementNetwork.h"

#include <utility>

#include "board/ScoreCalculator.h"
#include "board/TileComponent.h"
#include "engine/Engine.h"
#include "engine/Scheduler.h"

namespace game::board {

namespace {

constexpr int kElementScore = 5;
// Outlasts a placement, so its later wave starts (and an offered tile's
// second pass) find the area already counted.
constexpr float kScoreGuardSeconds = 0.3f;

}  // namespace

// One element that has taken the signal and is passing it on: the entries of
// its list still to run (those added during the wave wait for the next one),
// and the elements its running handler asked to take the signal (a range of
// Wave::asked).
struct ElementNetwork::WaveStep {
    Node node;
    std::uint32_t next;
    std::uint32_t count;
    std::uint32_t askedBegin;
    std::uint32_t askedNext;
};

// The running wave of one signal.
struct ElementNetwork::Wave {
    std::vector<WaveStep> steps;
    std::vector<Node> asked;
    bool collecting = false;  // one of the top step's handlers is running
    std::uint32_t id = 0;
    std::vector<Node> scored;  // score waves: the guards to release together
    Wave* outer = nullptr;     // the wave of the same signal this one runs inside
    ScoreCalculator* calculator = nullptr;  // score waves: where the elements' score goes
};

ElementNetwork& ElementNetwork::Instance() {
    // Never destroyed: elements may outlive any static that would own it.
    static ElementNetwork* network = new ElementNetwork;
    return *network;
}

void ElementNetwork::Reserve(std::size_t elements) {
    const std::size_t wanted = _nodes.size() + (elements > _freeNodes.size() ? elements - _freeNodes.size() : 0);
    if (wanted > _nodes.capacity()) _nodes.reserve(wanted + wanted / 16);
}

ElementNetwork::Node ElementNetwork::Join(TileComponent& element) {
    if (_freeNodes.empty()) {
        // Grown by an eighth, not doubled: six nodes a tile, and a doubled
        // store at 100,000 tiles held some 14 MB it never used.
        if (_nodes.size() == _nodes.capacity()) _nodes.reserve(_nodes.size() + _nodes.size() / 8 + 1024);
        _nodes.emplace_back().element = &element;
        return static_cast<Node>(_nodes.size() - 1);
    }
    const Node node = _freeNodes.back();
    _freeNodes.pop_back();
    NodeRecord& record = _nodes[node];
    record.element = &element;
    // Starts unlit and unguarded even if a wave touched the slot after it was left.
    if (record.state & kLit) --_litCount;
    record.state &= ~(kLit | kScored);
    record.guardWave = 0;
    return node;
}

void ElementNetwork::Leave(Node node) {
    NodeRecord& record = _nodes[node];
    const std::uint32_t generation = (Generation(node) + 1) & kGenerationMask;
    if (record.state & kLit) --_litCount;
    ClearEntries(record);
    record = NodeRecord{};
    record.state = generation << kGenerationShift;
    _freeNodes.push_back(node);
    // A wave passing the signal on from this node stops there: its entries
    // are gone, and the next element in the slot has its own.
    for (Wave* running : _running)
        for (Wave* wave = running; wave; wave = wave->outer)
            for (WaveStep& step : wave->steps)
                if (step.node == node) step.count = step.next;
}

// A place in one of the side tables (overflow lists, own lists) as index + 1:
// a freed one again, else a new one at the end.
template <typename Table>
std::uint32_t ElementNetwork::TakePlace(Table& table, std::vector<std::uint32_t>& freePlaces) {
    if (freePlaces.empty()) {
        table.emplace_back();
        return static_cast<std::uint32_t>(table.size());
    }
    const std::uint32_t index = freePlaces.back();
    freePlaces.pop_back();
    return index;
}

void ElementNetwork::AppendShared(NodeRecord& record, Entry entry) {
    if (record.first[0].tag == kFreeTag) {
        record.first[0] = entry;
        return;
    }
    if (record.first[1].tag == kFreeTag) {
        record.first[1] = entry;
        return;
    }
    if (!HasOverflow(record)) {
        const std::uint32_t index = TakePlace(_overflow, _freeOverflow);
        _overflow[index - 1].push_back(record.first[1]);
        record.first[1] = Entry{index, kAsideTag};
    }
    _overflow[record.first[1].target - 1].push_back(entry);
}

void ElementNetwork::ClearEntries(NodeRecord& record) {
    if (record.state & kOwnLists) {
        _signals[record.first[0].target - 1] = Signals{};
        _freeSignals.push_back(record.first[0].target);
    } else if (HasOverflow(record)) {
        _overflow[record.first[1].target - 1].clear();
        _freeOverflow.push_back(record.first[1].target);
    }
    record.state &= ~kOwnLists;
    record.first = NodeRecord{}.first;
}

void ElementNetwork::TakeOwnLists(Node node) {
    const std::uint32_t index = TakePlace(_signals, _freeSignals);
    NodeRecord& record = _nodes[node];
    const std::uint32_t count = ListSize(record, ElementSignalKind::EnableHighlight);
    EntryVector links;
    links.reserve(count);
    for (size_t i = 0; i < count; ++i) links.push_back(EntryAt(record, ElementSignalKind::EnableHighlight, i));
    ClearEntries(record);
    for (EntryVector& list : _signals[index - 1].lists) list = links;
    record.first[0] = Entry{index, kAsideTag};
    record.state |= kOwnLists;
}

void ElementNetwork::AddLink(Node from, Node to, bool withScore) {
    const Entry entry{to, Generation(to) | (withScore ? kScoreLink : 0u)};
    NodeRecord& record = _nodes[from];
    if (record.state & kOwnLists) {
        for (EntryVector& list : _signals[record.first[0].target - 1].lists) list.push_back(entry);
    } else {
        AppendShared(record, entry);
    }
}

void ElementNetwork::AddHandler(Node node, ElementSignalKind signal, std::uint32_t slot) {
    if (!(_nodes[node].state & kOwnLists)) TakeOwnLists(node);
    _signals[_nodes[node].first[0].target - 1].lists[static_cast<size_t>(signal)].push_back(Entry{slot, kHandlerTag});
}

void ElementNetwork::RemoveHandler(Node node, ElementSignalKind signal, std::uint32_t slot) {
    const NodeRecord& record = _nodes[node];
    if (!(record.state & kOwnLists)) return;  // only own lists hold handlers
    for (Entry& entry : _signals[record.first[0].target - 1].lists[static_cast<size_t>(signal)])
        if (entry.tag == kHandlerTag && entry.target == slot) entry.tag = kRemovedTag;
    // A running wave may be about to read this list by position.
    if (Idle()) Compact(node, signal);
    else _compactLater.emplace_back(node, signal);
}

void ElementNetwork::Compact(Node node, ElementSignalKind signal) {
    NodeRecord& record = _nodes[node];
    TileComponent* element = record.element;
    // Left meanwhile (its entries are already gone), or compacted already.
    if (!element || !(record.state & kOwnLists)) return;
    Signals& own = _signals[record.first[0].target - 1];
    EntryVector& list = own.lists[static_cast<size_t>(signal)];
    size_t kept = 0;
    for (const Entry& entry : list) {
        if (entry.tag == kRemovedTag) element->SignalOf(signal).Free(entry.target);
        else list[kept++] = entry;
    }
    list.resize(kept);
    for (const EntryVector& any : own.lists)
        for (const Entry& entry : any)
            if (entry.tag >= kHandlerTag) return;
    // No handler left: the three lists are the same links again.
    EntryVector links = std::move(own.lists[0]);
    ClearEntries(record);
    for (const Entry& entry : links) AppendShared(record, entry);
}

size_t ElementNetwork::EntryCount(Node node, ElementSignalKind signal) const {
    const NodeRecord& record = _nodes[node];
    size_t live = 0;
    for (size_t i = 0, n = ListSize(record, signal); i < n; ++i) {
        const std::uint32_t tag = EntryAt(record, signal, i).tag;
        if (tag == kRemovedTag) continue;
        if (signal == ElementSignalKind::GiveScore && tag < kHandlerTag && !(tag & kScoreLink)) continue;
        ++live;
    }
    return live;
}

template <ElementSignalKind kSignal>
bool ElementNetwork::Take(Node node, Wave& wave) {
    std::uint32_t& state = _nodes[node].state;
    if constexpr (kSignal == ElementSignalKind::EnableHighlight) {
        if (state & kLit) return false;
        state |= kLit;
        ++_litCount;
    } else if constexpr (kSignal == ElementSignalKind::DisableHighlight) {
        if (!(state & kLit)) return false;
        state &= ~kLit;
        --_litCount;
    } else {
        if (state & kScored) return false;
        state |= kScored;
        if (wave.calculator) wave.calculator->AddScore(kElementScore);
        // Scored again after an early CanGiveScore: the guard runs from now,
        // and the earlier wave's release passes this element by.
        _nodes[node].guardWave = wave.id;
        wave.scored.push_back(node);
    }
    return true;
}

void ElementNetwork::ReleaseScoreGuards(const std::vector<Node>& nodes, std::uint32_t waveId) {
    for (Node node : nodes) {
        if (_nodes[node].guardWave != waveId) continue;  // scored again since, or gone
        _nodes[node].guardWave = 0;
        ClearScored(node);
    }
}

std::unique_ptr<ElementNetwork::Wave> ElementNetwork::TakeSpareWave() {
    if (_spareWaves.empty()) return std::make_unique<Wave>();
    std::unique_ptr<Wave> wave = std::move(_spareWaves.back());
    _spareWaves.pop_back();
    return wave;
}

void ElementNetwork::FinishWave(std::unique_ptr<Wave> wave, ElementSignalKind signal, Wave* outer) {
    _running[static_cast<size_t>(signal)] = outer;
    // Also when a handler has thrown: a failed wave must not keep its area guarded.
    if (!wave->scored.empty()) {
        // All were guarded at the same moment, so one delayed call frees them
        // all; one per element would cost more than the wave on a large area.
        std::vector<Node> nodes = std::move(wave->scored);
        if (!_spareNodeLists.empty()) {
            wave->scored = std::move(_spareNodeLists.back());
            _spareNodeLists.pop_back();
        }
        engine::Engine::Current().Scheduler().Invoke(
            "CanGiveScore", kScoreGuardSeconds, [this, nodes = std::move(nodes), id = wave->id]() mutable {
                ReleaseScoreGuards(nodes, id);
                nodes.clear();
                _spareNodeLists.push_back(std::move(nodes));
            });
    }
    wave->steps.clear();
    wave->asked.clear();
    wave->collecting = false;
    wave->outer = nullptr;
    wave->calculator = nullptr;
    _spareWaves.push_back(std::move(wave));

    if (Idle()) {
        std::vector<std::pair<Node, ElementSignalKind>> pending;
        pending.swap(_compactLater);
        for (const auto& [node, kind] : pending) Compact(node, kind);
    }
}

void ElementNetwork::Send(ElementSignalKind signal, Node node, const void* sender, const engine::EventArgs& args) {
    Wave* running = _running[static_cast<size_t>(signal)];
    if (running && running->collecting) {
        running->asked.push_back(node);
        return;
    }
    switch (signal) {
        case ElementSignalKind::EnableHighlight: return Run<ElementSignalKind::EnableHighlight>(node, sender, args);
        case ElementSignalKind::DisableHighlight: return Run<ElementSignalKind::DisableHighlight>(node, sender, args);
        case ElementSignalKind::GiveScore: return Run<ElementSignalKind::GiveScore>(node, sender, args);
    }
}

void ElementNetwork::Score(Node node, ScoreCalculator& calculator, const void* sender, const engine::EventArgs& args) {
    Wave* running = _running[static_cast<size_t>(ElementSignalKind::GiveScore)];
    if (running && running->collecting) {
        running->asked.push_back(node);
        return;
    }
    Run<ElementSignalKind::GiveScore>(node, sender, args, &calculator);
}

// Equivalent to each element raising its event and every link handler
// calling the next element straight away, but an area of any size runs in a
// loop: a link is followed by the wave itself, and an element that a handler
// asks to take the signal is noted and taken in before the next entry, as the
// recursion would.
template <ElementSignalKind kSignal>
void ElementNetwork::Run(Node node, const void* sender, const engine::EventArgs& args, ScoreCalculator* calculator) {
    constexpr auto kIndex = static_cast<size_t>(kSignal);
    // A wave started from a highlighter or a delayed call inside another one
    // runs on its own and hands the signal back when done.
    struct Scope {
        ElementNetwork& network;
        std::unique_ptr<Wave> wave;
        Wave* outer;
        ~Scope() { network.FinishWave(std::move(wave), kSignal, outer); }
    } scope{*this, TakeSpareWave(), _running[kIndex]};
    Wave& wave = *scope.wave;
    wave.outer = scope.outer;
    if constexpr (kSignal == ElementSignalKind::GiveScore) {
        if (++_lastWaveId == 0) ++_lastWaveId;  // 0 marks "no guard"
        wave.id = _lastWaveId;
        wave.calculator = calculator ? calculator : scope.outer ? scope.outer->calculator : nullptr;
    }
    if (!Take<kSignal>(node, wave)) return;
    _running[kIndex] = &wave;

    auto enter = [this, &wave](Node entered) {
        const auto end = static_cast<std::uint32_t>(wave.asked.size());
        wave.steps.push_back(WaveStep{entered, 0, ListSize(_nodes[entered], kSignal), end, end});
    };
    enter(node);
    while (!wave.steps.empty()) {
        WaveStep& top = wave.steps.back();
        if (top.askedNext < wave.asked.size()) {
            const Node next = wave.asked[top.askedNext++];
            if (Take<kSignal>(next, wave)) enter(next);
            continue;
        }
        wave.asked.resize(top.askedBegin);
        top.askedNext = top.askedBegin;

        if (top.next < top.count) {
            const NodeRecord& record = _nodes[top.node];
            const Entry entry = EntryAt(record, kSignal, top.next++);
            if (entry.tag < kHandlerTag) {
                if constexpr (kSignal == ElementSignalKind::GiveScore) {
                    if (!(entry.tag & kScoreLink)) continue;  // a light-only link
                }
                // A link: followed only while its target is the element it was made to.
                if (Generation(entry.target) == (entry.tag & kGenerationMask) && Take<kSignal>(entry.target, wave))
                    enter(entry.target);
            } else if (entry.tag == kHandlerTag) {
                TileComponent* element = record.element;
                wave.collecting = true;
                if (element) element->SignalOf(kSignal).Call(entry.target, sender, args);
                wave.collecting = false;
            }
            continue;
        }

        const Node done = top.node;
        wave.steps.pop_back();
        if constexpr (kSignal != ElementSignalKind::GiveScore) {
            if (TileComponent* element = _nodes[done].element)
                element->SwitchHighlighters(kSignal == ElementSignalKind::EnableHighlight);
        }
    }
}

}  // namespace game::board
