/*
 * Passes the glow on to the renderer only when the stored flag changes; without a renderer the
 * flag still flips, so IsHighlightEnabled reports the request.
 */
#include "board/ObjectHighlighter.h"

namespace game::board {

void ObjectHighlighter::EnableHighlight() {
    if (_highlightEnabled) return;
    _highlightEnabled = true;
    if (engine::MeshRenderer* renderer = highlightEffect.Get()) renderer->SetGlow(true);
}

void ObjectHighlighter::DisableHighLight() {
    if (!_highlightEnabled) return;
    _highlightEnabled = false;
    if (engine::MeshRenderer* renderer = highlightEffect.Get()) renderer->SetGlow(false);
}

}  // namespace game::board
