/*
 * Creates quest widgets from the template of their kind and keeps them stacked as children of this
 * object. Placement is worked out anew from the current children each time, so no row numbers are
 * stored that could go stale.
 */
#include "board/QuestUIManager.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/UiElement.h"

namespace game::board {

const engine::Template& QuestUIManager::GetUIObjectiveTemplateByTileComponentType(
    TileComponentType tileComponentType) const {
    const int index = static_cast<int>(tileComponentType) - 1;
    const std::vector<engine::Template>* list = questUITemplateData ? &questUITemplateData->QuestObjectiveUiList() : nullptr;
    // Water, kind 5, gives the last index, 4. Absent template data or a list too short for the
    // kind throws as well.
    if (index < 0 || index > 4 || !list || index >= static_cast<int>(list->size()))
        throw std::out_of_range("tileComponentType");
    return (*list)[static_cast<size_t>(index)];
}

QuestObjectiveUI* QuestUIManager::CreateQuestUI(TileComponentType componentType, std::int32_t totalQuestCount,
                                                std::int32_t completedQuestCount) {
    engine::GameObject& widget =
        scene().Instantiate(GetUIObjectiveTemplateByTileComponentType(componentType), &transform());
    auto* ui = widget.GetComponent<QuestObjectiveUI>();
    if (ui) ui->SetQuestCountText(totalQuestCount, completedQuestCount);
    // Puts the new widget in its row now rather than at the next LateUpdate.
    StackWidgets();
    return ui;
}

// Restacking here closes the gap of a finished or hidden widget without its quest having to report
// it.
void QuestUIManager::LateUpdate() { StackWidgets(); }

void QuestUIManager::StackWidgets() {
    int row = 0;
    for (engine::Transform* child : transform().Children()) {
        engine::GameObject& widget = child->gameObject();
        // A widget awaiting destruction may still be among the children, so it must not take up a
        // row. With a spacing of 130 the others lie at 0, -130, -260.
        if (widget.IsDestroyPending() || !widget.ActiveSelf()) continue;
        if (auto* element = widget.GetComponent<engine::UiElement>())
            element->SetAnchoredPosition({element->AnchoredPosition().x, -widgetSpacing * static_cast<float>(row)});
        ++row;
    }
}

}  // namespace game::board
