#pragma once
// The quests' scene content: the quest object template, one counter widget
// template per kind, and the widget column on the heads-up display.
#include "engine/GameObject.h"
#include "engine/Template.h"

namespace content {

const engine::Template& QuestTemplate();
// The column at the left edge under the top bar, where the widgets stack.
void LayoutQuestColumn(engine::GameObject& inGame);

}  // namespace content
