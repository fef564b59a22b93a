#pragma once
// One edge element of a tile: its kind, and the light-up, light-down and
// score signals that links pass on to connected elements.
#include <vector>

#include "board/ObjectHighlighter.h"
#include "board/TileComponentType.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace game::board {

class ScoreGuardRelease;

class TileComponent : public engine::Component {
    // First, next to the object's header: a wave reads them on every element.
    bool _isHighlighted = false;
    bool _scoreGiven = false;
    // The pending release of `_scoreGiven`, told when this element goes first.
    friend class ScoreGuardRelease;
    ScoreGuardRelease* _scoreGuardRelease = nullptr;
    size_t _scoreGuardSlot = 0;

public:
    TileComponentType tileComponentType = TileComponentType::Empty;
    // Decoration pieces that glow with this element; filled by decoration.
    std::vector<engine::Ref<ObjectHighlighter>> ObjectHighlighters;

    engine::Event<> OnEnableHighlight;
    engine::Event<> OnDisableHighlight;
    engine::Event<> OnGiveScore;

    ~TileComponent() override;

    TileComponentType GetTileComponentType() const { return tileComponentType; }
    bool IsHighlighted() const { return _isHighlighted; }
    bool IsScoreGiven() const { return _scoreGiven; }

    // Each starts a wave over the linked elements, or joins the running one.
    // An element takes each wave once: `_isHighlighted` and `_scoreGiven`
    // stop it coming back round a cycle of links.
    void EnableHighlightComponent(const void* sender, const engine::EventArgs& args);
    void DisableHighlightComponent(const void* sender, const engine::EventArgs& args);
    void GiveScore(const void* sender, const engine::EventArgs& args);
    void CanGiveScore();

    // The one way to join two elements: `from` passes its light-up and
    // light-down signals on to `to`, and its score signal too when withScore.
    // One way only; links are never removed.
    static void Link(TileComponent& from, TileComponent& to, bool withScore);

private:
    enum class Signal { EnableHighlight, DisableHighlight, GiveScore };
    // Runs the signal depth first over the links on a work list, in the order
    // the handlers would call each other, without the stack growing with the area.
    void Send(Signal signal, const void* sender, const engine::EventArgs& args);
    engine::Event<>& EventOf(Signal signal);
    bool Take(Signal signal);  // false when the guard stops the signal here
    void SetHighlighters(bool on);
};

}  // namespace game::board
