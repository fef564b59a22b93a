/*
 * Forwards highlight and score calls on one edge element to the shared ElementNetwork, which keeps
 * the lit and counted flags. Each call names the element by the node its signals carry. SignalOf
 * and SwitchHighlighters are private, but open to the network as a friend.
 */
#include "board/TileComponent.h"

namespace game::board {

TileComponent::TileComponent() = default;

// Members are destroyed after this body, so the signal that holds the node is still alive here.
TileComponent::~TileComponent() { ElementNetwork::Instance().Leave(Node()); }

void TileComponent::EnableHighlightComponent(const void* sender, const engine::EventArgs& args) {
    ElementNetwork::Instance().Send(ElementSignalKind::EnableHighlight, Node(), sender, args);
}

void TileComponent::DisableHighlightComponent(const void* sender, const engine::EventArgs& args) {
    ElementNetwork::Instance().Send(ElementSignalKind::DisableHighlight, Node(), sender, args);
}

void TileComponent::GiveScore(const void* sender, const engine::EventArgs& args) {
    ElementNetwork::Instance().Send(ElementSignalKind::GiveScore, Node(), sender, args);
}

void TileComponent::GiveScore(ScoreCalculator& calculator, const void* sender, const engine::EventArgs& args) {
    ElementNetwork::Instance().Score(Node(), calculator, sender, args);
}

void TileComponent::CanGiveScore() { ElementNetwork::Instance().ClearScored(Node()); }

ElementSignal& TileComponent::SignalOf(ElementSignalKind kind) {
    switch (kind) {
        case ElementSignalKind::EnableHighlight: return OnEnableHighlight;
        case ElementSignalKind::DisableHighlight: return OnDisableHighlight;
        case ElementSignalKind::GiveScore: break;
    }
    return OnGiveScore;
}

void TileComponent::SwitchHighlighters(bool on) {
    // Tile decoration puts one piece in the list of each edge it reaches, so lighting both edges
    // of a two-edge run calls it twice.
    for (const auto& highlighter : ObjectHighlighters) {
        if (!highlighter) continue;
        if (on) highlighter->EnableHighlight();
        else highlighter->DisableHighLight();
    }
}

// Being one way, links must form a ring to connect a group: decoration joins edges 0, 1, 2 as 0 to
// 1, 1 to 2, 2 to 0.
void TileComponent::Link(TileComponent& from, TileComponent& to, bool withScore) {
    ElementNetwork::Instance().AddLink(from.Node(), to.Node(), withScore);
}

}  // namespace game::board
