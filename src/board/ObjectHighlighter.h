#pragma once
// The glow of one decoration piece, switched on and off with the elements the
// piece belongs to. `count` is the piece's pattern code: which of the six
// edges, counted from the edge it is turned to, the piece reaches.
#include <cstdint>

#include "engine/Component.h"
#include "engine/MeshRenderer.h"
#include "engine/Object.h"

namespace game::board {

class ObjectHighlighter : public engine::Component {
public:
    // Editor values; without an effect the piece glows with the first
    // renderer found on it or its children.
    engine::Ref<engine::MeshRenderer> highlightEffect;
    std::int32_t count = 0;

    void Awake() override;

    virtual std::int32_t Count() const { return count; }
    virtual void EnableHighlight();
    virtual void DisableHighLight();
    bool IsHighlightEnabled() const { return _highlightEnabled; }

private:
    bool _highlightEnabled = false;
};

}  // namespace game::board
