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

class TileComponent : public engine::Component {
public:
    TileComponentType tileComponentType = TileComponentType::Empty;
    // Decoration pieces that glow with this element; filled by decoration.
    std::vector<engine::Ref<ObjectHighlighter>> ObjectHighlighters;

    engine::Event<> OnEnableHighlight;
    engine::Event<> OnDisableHighlight;
    engine::Event<> OnGiveScore;

    TileComponentType GetTileComponentType() const { return tileComponentType; }
    bool IsHighlighted() const { return _isHighlighted; }
    bool IsScoreGiven() const { return _scoreGiven; }

    void EnableHighlightComponent(const void* sender, const engine::EventArgs& args);
    void DisableHighlightComponent(const void* sender, const engine::EventArgs& args);
    void GiveScore(const void* sender, const engine::EventArgs& args);
    void CanGiveScore();

    // Links both ways on all three signals.
    static void Link(TileComponent& a, TileComponent& b);

private:
    void SetHighlighters(bool on);

    bool _isHighlighted = false;
    bool _scoreGiven = false;
};

}  // namespace game::board
