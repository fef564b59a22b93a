// The element network's invariants, checked by the tests after scripted
// games and by the fuzz targets after each accepted input.
#include <algorithm>
#include <string>
#include <vector>

#include "board/ElementNetwork.h"
#include "board/TileComponent.h"
#include "engine/GameObject.h"

namespace game::board {
namespace {

std::string NodeName(ElementNetwork::Node node) { return "element " + std::to_string(node); }

// Each place of a side table (index + 1) is either free or held by exactly one node.
void CheckPlaces(const char* table, size_t size, const std::vector<std::uint32_t>& free,
                 const std::vector<std::uint32_t>& held, std::vector<std::string>& problems) {
    // Places are stored as index + 1, so counter 0 stays unused: a table of 3 lists gets four
    // counters, and places 1 to 3 are the ones read back.
    std::vector<int> uses(size + 1, 0);
    for (std::uint32_t place : free) {
        if (place == 0 || place > size) problems.push_back(std::string(table) + ": a free place out of range");
        else ++uses[place];
    }
    for (std::uint32_t place : held) {
        if (place == 0 || place > size) problems.push_back(std::string(table) + ": a node names a place out of range");
        else ++uses[place];
    }
    // A sound place ends at exactly 1. A count of 0 means a list that is neither free nor held,
    // and 2 means it is shared by two nodes, listed free twice, or both free and held.
    for (size_t place = 1; place <= size; ++place)
        if (uses[place] != 1)
            problems.push_back(std::string(table) + " place " + std::to_string(place) + " is used " +
                               std::to_string(uses[place]) + " times (free or held)");
}

}  // namespace

// Problems are collected rather than stopping at the first. ListSize and EntryAt index the side
// tables unchecked, so every place number is tested before either of them is called on a record.
std::vector<std::string> ElementNetwork::Validate() const {
    std::vector<std::string> problems;
    const size_t nodeCount = _nodes.size();

    // Filled before the main loop because a link may point to a higher node that the loop has not
    // reached yet.
    std::vector<bool> isFree(nodeCount, false);
    for (Node node : _freeNodes) {
        if (node >= nodeCount || isFree[node]) {
            problems.push_back("the free list names " + NodeName(node) + " twice or out of range");
            continue;
        }
        isFree[node] = true;
    }

    // Whether a node's lists can be read at all (they are checked in full below).
    auto readable = [&](const NodeRecord& r) {
        // A link's target may come later in the loop, with its places still untested, so the
        // way-back search asks this first. A target of 0 is refused because the readers subtract 1
        // from it.
        if (r.state & kOwnLists)
            return r.first[0].tag == kAsideTag && r.first[0].target >= 1 && r.first[0].target <= _signals.size();
        if (HasOverflow(r)) return r.first[1].target >= 1 && r.first[1].target <= _overflow.size();
        return true;
    };

    size_t lit = 0;
    std::vector<std::uint32_t> overflowHeld, signalsHeld;
    for (Node node = 0; node < nodeCount; ++node) {
        const NodeRecord& record = _nodes[node];
        // Counted before the free check, so a free node that is still lit enters the total as well
        // as getting its own message.
        if (record.state & kLit) ++lit;
        if (isFree[node]) {
            // Just kOwnLists and kLit are tested in the state; the generation bits and the score
            // guard may hold anything on a free node.
            if (record.element || record.first[0].tag != kFreeTag || record.first[1].tag != kFreeTag ||
                (record.state & (kOwnLists | kLit)))
                problems.push_back(NodeName(node) + " is free but keeps an element, links or light");
            continue;
        }
        if (!record.element) {
            problems.push_back(NodeName(node) + " has no element and is not free");
            continue;
        }
        if (record.element->Node() != node) problems.push_back(NodeName(node) + "'s element names another node");

        // The node's places: its own lists, or up to two links and an overflow list.
        bool placesSound = true;
        auto fault = [&](const std::string& what) {
            problems.push_back(NodeName(node) + " " + what);
            placesSound = false;
        };
        if (record.state & kOwnLists) {
            if (record.first[0].tag != kAsideTag || record.first[1].tag != kFreeTag)
                fault("has lists of its own but its places do not say so");
            else if (record.first[0].target == 0 || record.first[0].target > _signals.size())
                fault("names own lists out of range");
            else
                signalsHeld.push_back(record.first[0].target);
        } else if (record.first[0].tag == kAsideTag) {
            fault("names lists in its first place without owning lists");
        } else if (record.first[0].tag == kFreeTag && record.first[1].tag != kFreeTag) {
            fault("has a second place without a first");
        } else if (HasOverflow(record)) {
            // An overflow list holds the links from the second on, so an empty one should have
            // been given back and the second place marked free.
            const std::uint32_t place = record.first[1].target;
            if (place == 0 || place > _overflow.size())
                fault("names an overflow list out of range");
            else if (_overflow[place - 1].empty())
                fault("names an empty overflow list");
            else
                overflowHeld.push_back(place);
        }
        // The entries of an unsound node are not read. Its place was not added to the held ones
        // either, so CheckPlaces can report the same list again as used 0 times.
        if (!placesSound) continue;
        // This is a place in _signals just for a node with kOwnLists; otherwise it is the first
        // link's target and stays unused.
        const std::uint32_t ownPlace = record.first[0].target;

        // The links, as the light signal's list holds them; the other lists hold the same links.
        std::vector<Entry> links;
        const std::uint32_t count = ListSize(record, ElementSignalKind::EnableHighlight);
        for (std::uint32_t i = 0; i < count; ++i) {
            const Entry& entry = EntryAt(record, ElementSignalKind::EnableHighlight, i);
            // A link's tag is at most 0x1FFFFFFF | 0x40000000 = 0x5FFFFFFF, below kHandlerTag,
            // while the handler and removed tags lie at or above it. One comparison therefore
            // separates links from the rest.
            if (entry.tag < kHandlerTag) links.push_back(entry);
        }
        if (record.state & kOwnLists) {
            // Handler entries are filtered out first, since they may differ per signal. The
            // remaining links must agree in order, target and whole tag, which covers the
            // generation and the score flag.
            for (const EntryVector& list : _signals[ownPlace - 1].lists) {
                std::vector<Entry> same;
                for (const Entry& entry : list)
                    if (entry.tag < kHandlerTag) same.push_back(entry);
                const bool equal = std::equal(same.begin(), same.end(), links.begin(), links.end(),
                                              [](const Entry& a, const Entry& b) { return a.target == b.target && a.tag == b.tag; });
                if (!equal) problems.push_back(NodeName(node) + "'s signals hold different links");
            }
        }

        for (const Entry& link : links) {
            // Must come before Generation(), which indexes _nodes with the target.
            if (link.target >= nodeCount) {
                problems.push_back(NodeName(node) + " links to a node out of range");
                continue;
            }
            // A link to an element that has left is skipped by the waves, and allowed.
            if ((link.tag & kGenerationMask) != Generation(link.target)) continue;
            const NodeRecord& to = _nodes[link.target];
            if (isFree[link.target] || !to.element) {
                problems.push_back(NodeName(node) + " links to a free node of the current generation");
                continue;
            }
            if (to.element->GetTileComponentType() != record.element->GetTileComponentType())
                problems.push_back(NodeName(node) + " links to " + NodeName(link.target) + " of another kind");
            // Round a tile a piece's elements link one way, in a cycle; between
            // tiles every link has its way back, with the same score.
            if (&to.element->gameObject() == &record.element->gameObject() || !readable(to)) continue;
            // If node 4 links to node 9 with score, node 9's list must hold an entry with target
            // 4, node 4's current generation and kScoreLink set. A way back without score, or one
            // left from an earlier generation of node 4, does not count.
            bool back = false;
            for (std::uint32_t i = 0, n = ListSize(to, ElementSignalKind::EnableHighlight); i < n && !back; ++i) {
                const Entry& entry = EntryAt(to, ElementSignalKind::EnableHighlight, i);
                back = entry.tag < kHandlerTag && entry.target == node &&
                       (entry.tag & kGenerationMask) == Generation(node) &&
                       (entry.tag & kScoreLink) == (link.tag & kScoreLink);
            }
            if (!back) problems.push_back(NodeName(node) + " links to " + NodeName(link.target) + " of another tile, which does not link back alike");
        }
    }
    if (lit != _litCount)
        problems.push_back("the lit count is " + std::to_string(_litCount) + " but " + std::to_string(lit) + " elements are lit");
    // These run last because the loop above fills both held lists.
    CheckPlaces("overflow", _overflow.size(), _freeOverflow, overflowHeld, problems);
    CheckPlaces("own lists", _signals.size(), _freeSignals, signalsHeld, problems);
    // The range is tested again because CheckPlaces reports a bad free place but leaves it in the
    // list.
    for (std::uint32_t place : _freeOverflow)
        if (place >= 1 && place <= _overflow.size() && !_overflow[place - 1].empty())
            problems.push_back("a free overflow list still holds links");
    return problems;
}

}  // namespace game::board
