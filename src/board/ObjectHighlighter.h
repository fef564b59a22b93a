#pragma once
// The glow of one decoration piece, switched on and off with the elements the
// piece belongs to. `count` is the piece's pattern code: which of the six
// edges, counted from the edge it is turned to, the piece reaches. It stands
// on the object that carries the piece's renderer (the tile's own object), one
// for each piece.
#include <cstdint>

#include "engine/Component.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"

namespace game::board {

class ObjectHighlighter : public engine::Component {
public:
    // Set by the piece's template: the renderer that draws the piece.
    engine::Ref<engine::MeshRenderer> highlightEffect;
    std::int32_t count = 0;

    virtual std::int32_t Count() const { return count; }
    virtual void EnableHighlight();
    virtual void DisableHighLight();
    bool IsHighlightEnabled() const { return _highlightEnabled; }

private:
    bool _highlightEnabled = false;  // fills the pool block's last bytes: 64 in all
};

}  // namespace game::board
