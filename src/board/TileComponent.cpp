#include "board/TileComponent.h"

#include "board/ScoreCalculator.h"

namespace game::board {
namespace {

constexpr int kElementScore = 5;
// Long enough for one score wave to cover a whole area once.
constexpr float kScoreGuardSeconds = 0.3f;

}  // namespace

void TileComponent::EnableHighlightComponent(const void* sender, const engine::EventArgs& args) {
    if (_isHighlighted) return;
    _isHighlighted = true;
    OnEnableHighlight.Raise(sender, args);
    SetHighlighters(true);
}

void TileComponent::DisableHighlightComponent(const void* sender, const engine::EventArgs& args) {
    if (!_isHighlighted) return;
    _isHighlighted = false;
    OnDisableHighlight.Raise(sender, args);
    SetHighlighters(false);
}

void TileComponent::GiveScore(const void* sender, const engine::EventArgs& args) {
    if (_scoreGiven) return;
    _scoreGiven = true;
    ScoreCalculator::AddScore(kElementScore);
    OnGiveScore.Raise(sender, args);
    Invoke("CanGiveScore", kScoreGuardSeconds, [this] { CanGiveScore(); });
}

void TileComponent::CanGiveScore() { _scoreGiven = false; }

void TileComponent::SetHighlighters(bool on) {
    for (auto& highlighter : ObjectHighlighters) {
        if (!highlighter) continue;
        if (on) highlighter->EnableHighlight();
        else highlighter->DisableHighLight();
    }
}

void TileComponent::Link(TileComponent& a, TileComponent& b) {
    // Weak references: links live as long as both elements, and a handler
    // must not outlive the element it calls.
    auto connect = [](TileComponent& from, TileComponent& to) {
        engine::Ref<TileComponent> target(&to);
        from.OnGiveScore.Add([target](const void* s, const engine::EventArgs& e) {
            if (target) target->GiveScore(s, e);
        });
        from.OnEnableHighlight.Add([target](const void* s, const engine::EventArgs& e) {
            if (target) target->EnableHighlightComponent(s, e);
        });
        from.OnDisableHighlight.Add([target](const void* s, const engine::EventArgs& e) {
            if (target) target->DisableHighlightComponent(s, e);
        });
    };
    connect(a, b);
    connect(b, a);
}

}  // namespace game::board
