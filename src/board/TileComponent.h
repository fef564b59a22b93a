#pragma once
// One edge element of a tile: its kind, and the light-up, light-down and
// score signals that links pass on to connected elements.
#include "board/ElementNetwork.h"
#include "board/ElementSignal.h"
#include "board/ObjectHighlighter.h"
#include "board/ObjectHighlighterList.h"
#include "board/TileComponentType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace game::board {

class TileComponent : public engine::Component {
public:
    // One byte, then the signals, then the list: the kind fills the byte the
    // component base leaves free, and the element is 64 bytes.
    TileComponentTypeByte tileComponentType = TileComponentType::Empty;

    // The element's node in the network is the signals' own (the first made).
    ElementSignal OnEnableHighlight{ElementNetwork::Instance().Join(*this), ElementSignalKind::EnableHighlight};
    ElementSignal OnDisableHighlight{OnEnableHighlight.Node(), ElementSignalKind::DisableHighlight};
    ElementSignal OnGiveScore{OnEnableHighlight.Node(), ElementSignalKind::GiveScore};

    // Decoration pieces that glow with this element; filled by decoration.
    ObjectHighlighterList ObjectHighlighters;

    TileComponent();
    ~TileComponent() override;

    TileComponentType GetTileComponentType() const { return tileComponentType; }
    // Lit by a light-up wave, and counted by the running score wave: both
    // flags live in the element network, not in the element.
    bool IsHighlighted() const { return ElementNetwork::Instance().IsLit(Node()); }
    bool IsScoreGiven() const { return ElementNetwork::Instance().IsScored(Node()); }

    // Each starts a wave over the linked elements, or joins the running one.
    // An element takes each wave once: its lit and counted flags stop the
    // wave coming back round a cycle of links.
    void EnableHighlightComponent(const void* sender, const engine::EventArgs& args);
    void DisableHighlightComponent(const void* sender, const engine::EventArgs& args);
    void GiveScore(const void* sender, const engine::EventArgs& args);
    // The same wave, its elements' score added into `calculator`.
    void GiveScore(ScoreCalculator& calculator, const void* sender, const engine::EventArgs& args);
    // Clears the element's score guard (`_scoreGiven`).
    // Clears the counted flag, so that the next score wave counts the element again.
    void CanGiveScore();

    // The one way to join two elements: `from` passes its light-up and
    // light-down signals on to `to`, and its score signal too when withScore.
    // One way only; links are never removed, and skip an element that is gone.
    static void Link(TileComponent& from, TileComponent& to, bool withScore);

private:
    friend class ElementNetwork;
    ElementNetwork::Node Node() const { return OnEnableHighlight.Node(); }
    ElementSignal& SignalOf(ElementSignalKind kind);
    void SwitchHighlighters(bool on);
};

}  // namespace game::board
