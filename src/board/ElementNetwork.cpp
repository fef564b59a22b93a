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
};

ElementNetwork& ElementNetwork::Instance() {
    // Never destroyed: elements may outlive any static that would own it.
    static ElementNetwork* network = new ElementNetwork;
    return *network;
}

ElementNetwork::Node ElementNetwork::Join(TileComponent& element) {
    Node node;
    if (!_freeNodes.empty()) {
        node = _freeNodes.back();
        _freeNodes.pop_back();
        _elements[node] = &element;
        // Starts unlit and unguarded even if a wave touched the slot after it was left.
        if (_state[node] & kLit) --_litCount;
        _state[node] &= ~(kLit | kScored);
        _guardWave[node] = 0;
    } else {
        node = static_cast<Node>(_state.size());
        _state.push_back(0);
        _elements.push_back(&element);
        _guardWave.push_back(0);
        for (auto& lists : _lists) lists.emplace_back();
    }
    return node;
}

void ElementNetwork::Leave(Node node) {
    const std::uint32_t generation = ((_state[node] >> kGenerationShift) + 1) & kGenerationMask;
    if (_state[node] & kLit) --_litCount;
    _state[node] = generation << kGenerationShift;
    _elements[node] = nullptr;
    _guardWave[node] = 0;
    for (auto& lists : _lists) ClearList(lists[node]);
    _freeNodes.push_back(node);
}

void ElementNetwork::Append(EntryList& list, Entry entry) {
    if (list.count < kInlineEntries) {
        list.first[list.count++] = entry;
        return;
    }
    if (list.overflow == 0) {
        if (!_freeOverflow.empty()) {
            list.overflow = _freeOverflow.back();
            _freeOverflow.pop_back();
        } else {
            _overflow.emplace_back();
            list.overflow = static_cast<std::uint32_t>(_overflow.size());
        }
    }
    _overflow[list.overflow - 1].push_back(entry);
    ++list.count;
}

void ElementNetwork::ClearList(EntryList& list) {
    if (list.overflow != 0) {
        _overflow[list.overflow - 1].clear();
        _freeOverflow.push_back(list.overflow);
    }
    list = EntryList{};
}

void ElementNetwork::AddLink(Node from, Node to, ElementSignalKind signal) {
    Append(ListOf(from, signal), Entry{to, _state[to] >> kGenerationShift});
}

void ElementNetwork::AddHandler(Node node, ElementSignalKind signal, std::uint32_t slot) {
    Append(ListOf(node, signal), Entry{slot, kHandlerTag});
}

void ElementNetwork::RemoveHandler(Node node, ElementSignalKind signal, std::uint32_t slot) {
    EntryList& list = ListOf(node, signal);
    for (size_t i = 0; i < list.count; ++i) {
        Entry& entry = EntryAt(list, i);
        if (entry.tag == kHandlerTag && entry.target == slot) entry.tag = kRemovedTag;
    }
    // A running wave may be about to read this list by position.
    if (Idle()) Compact(node, signal);
    else _compactLater.emplace_back(node, signal);
}

void ElementNetwork::Compact(Node node, ElementSignalKind signal) {
    TileComponent* element = _elements[node];
    if (!element) return;  // left meanwhile: its lists are already empty
    EntryList& list = ListOf(node, signal);
    std::vector<Entry> kept;
    kept.reserve(list.count);
    for (size_t i = 0; i < list.count; ++i) {
        const Entry entry = EntryAt(list, i);
        if (entry.tag == kRemovedTag) element->SignalOf(signal).Free(entry.target);
        else kept.push_back(entry);
    }
    ClearList(list);
    for (const Entry& entry : kept) Append(list, entry);
}

size_t ElementNetwork::EntryCount(Node node, ElementSignalKind signal) const {
    const EntryList& list = ListOf(node, signal);
    size_t live = 0;
    for (size_t i = 0; i < list.count; ++i) live += EntryAt(list, i).tag != kRemovedTag ? 1 : 0;
    return live;
}

template <ElementSignalKind kSignal>
bool ElementNetwork::Take(Node node, Wave& wave) {
    std::uint32_t& state = _state[node];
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
        ScoreCalculator::AddScore(kElementScore);
        // Scored again after an early CanGiveScore: the guard runs from now,
        // and the earlier wave's release passes this element by.
        _guardWave[node] = wave.id;
        wave.scored.push_back(node);
    }
    return true;
}

void ElementNetwork::ReleaseScoreGuards(const std::vector<Node>& nodes, std::uint32_t waveId) {
    for (Node node : nodes) {
        if (_guardWave[node] != waveId) continue;  // scored again since, or gone
        _guardWave[node] = 0;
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

// Equivalent to each element raising its event and every link handler
// calling the next element straight away, but an area of any size runs in a
// loop: a link is followed by the wave itself, and an element that a handler
// asks to take the signal is noted and taken in before the next entry, as the
// recursion would.
template <ElementSignalKind kSignal>
void ElementNetwork::Run(Node node, const void* sender, const engine::EventArgs& args) {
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
    if constexpr (kSignal == ElementSignalKind::GiveScore) {
        if (++_lastWaveId == 0) ++_lastWaveId;  // 0 marks "no guard"
        wave.id = _lastWaveId;
    }
    if (!Take<kSignal>(node, wave)) return;
    _running[kIndex] = &wave;

    std::vector<EntryList>& lists = _lists[kIndex];
    auto enter = [&wave, &lists](Node entered) {
        const auto end = static_cast<std::uint32_t>(wave.asked.size());
        wave.steps.push_back(WaveStep{entered, 0, lists[entered].count, end, end});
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
            const Entry entry = EntryAt(lists[top.node], top.next++);
            if (entry.tag < kHandlerTag) {
                // A link: followed only while its target is the element it was made to.
                if ((_state[entry.target] >> kGenerationShift) == entry.tag && Take<kSignal>(entry.target, wave))
                    enter(entry.target);
            } else if (entry.tag == kHandlerTag) {
                TileComponent* element = _elements[top.node];
                wave.collecting = true;
                if (element) element->SignalOf(kSignal).Call(entry.target, sender, args);
                wave.collecting = false;
            }
            continue;
        }

        const Node done = top.node;
        wave.steps.pop_back();
        if constexpr (kSignal != ElementSignalKind::GiveScore) {
            if (TileComponent* element = _elements[done])
                element->SwitchHighlighters(kSignal == ElementSignalKind::EnableHighlight);
        }
    }
}

}  // namespace game::board
