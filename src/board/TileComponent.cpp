#include "board/TileComponent.h"

namespace game::board {

TileComponent::TileComponent() : _node(ElementNetwork::Instance().Join(*this)) {}

TileComponent::~TileComponent() { ElementNetwork::Instance().Leave(_node); }

void TileComponent::EnableHighlightComponent(const void* sender, const engine::EventArgs& args) {
    ElementNetwork::Instance().Send(ElementSignalKind::EnableHighlight, _node, sender, args);
}

void TileComponent::DisableHighlightComponent(const void* sender, const engine::EventArgs& args) {
    ElementNetwork::Instance().Send(ElementSignalKind::DisableHighlight, _node, sender, args);
}

void TileComponent::GiveScore(const void* sender, const engine::EventArgs& args) {
    ElementNetwork::Instance().Send(ElementSignalKind::GiveScore, _node, sender, args);
}

void TileComponent::CanGiveScore() { ElementNetwork::Instance().ClearScored(_node); }

ElementSignal& TileComponent::SignalOf(ElementSignalKind kind) {
    switch (kind) {
        case ElementSignalKind::EnableHighlight: return OnEnableHighlight;
        case ElementSignalKind::DisableHighlight: return OnDisableHighlight;
        case ElementSignalKind::GiveScore: break;
    }
    return OnGiveScore;
}

void TileComponent::SwitchHighlighters(bool on) {
    for (auto& highlighter : ObjectHighlighters) {
        if (!highlighter) continue;
        if (on) highlighter->EnableHighlight();
        else highlighter->DisableHighLight();
    }
}

void TileComponent::Link(TileComponent& from, TileComponent& to, bool withScore) {
    ElementNetwork::Instance().AddLink(from._node, to._node, withScore);
}

}  // namespace game::board
