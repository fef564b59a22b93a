#pragma once
// The game scene's popup manager as the scene editor would have placed it:
// its canvas above the HUD and the list of popup templates, one per type.
//
// A new popup: write its template builder with BuildPopupFrame (the backdrop
// that blocks touches on the board, the window body, the close button) and
// add it to PopupTemplates().
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Scene.h"
#include "engine/UiText.h"
#include "framework/PopupBase.h"
#include "framework/PopupManager.h"
#include "texts/TextId.h"

namespace content {

// Popups draw over the HUD (canvas 0).
inline constexpr int kPopupCanvasSortOrder = 10;

struct PopupFrame {
    engine::GameObject& body;  // the window: put the popup's content here
    engine::UiText& title;
};

// Builds the common parts of a popup on `popup`'s object and sets its scene
// references: a dim full-screen backdrop (a raycast target, so the board gets
// no touches while the popup is up), the window body of `bodySize` reference
// units with `title` at its top, and with cornerCloseButton a close button at
// its top-right corner (shown when hasCloseButton). The opening scales the
// body in with a slight overshoot.
PopupFrame BuildPopupFrame(brenvo_core::PopupBase& popup, const engine::Vec2& bodySize, const std::string& title,
                           bool cornerCloseButton = true);
// The same with a catalogue title, kept in the current language.
PopupFrame BuildPopupFrame(brenvo_core::PopupBase& popup, const engine::Vec2& bodySize, texts::TextId title,
                           bool cornerCloseButton = true);

// Every popup template of the game.
std::vector<brenvo_core::PopupTemplate> PopupTemplates();

// The manager object with its canvas and templates; it wakes when the
// scene's construction ends (at once outside one).
brenvo_core::PopupManager& AddPopupManager(engine::Scene& scene);

}  // namespace content
