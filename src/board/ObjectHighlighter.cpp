/*
 * Switches the glow of a piece's renderer, passing on only real changes of state.
 */
#include "board/ObjectHighlighter.h"

#include "engine/GameObject.h"

namespace game::board {

void ObjectHighlighter::Awake() {
    if (!highlightEffect) highlightEffect = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

void ObjectHighlighter::EnableHighlight() {
    // Repeated calls stop here. Without a renderer the flag still changes, so IsHighlightEnabled
    // stays meaningful.
    if (_highlightEnabled) return;
    _highlightEnabled = true;
    if (highlightEffect) highlightEffect->SetGlow(true);
}

void ObjectHighlighter::DisableHighLight() {
    if (!_highlightEnabled) return;
    _highlightEnabled = false;
    if (highlightEffect) highlightEffect->SetGlow(false);
}

}  // namespace game::board
