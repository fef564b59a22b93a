#pragma once
// The column of quest widgets on the display. Widgets stack from the top in
// the order their quests were made; a finished one leaves no gap.
#include <cstdint>
#include <vector>

#include "board/QuestObjectiveUI.h"
#include "board/TileComponentType.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"
#include "engine/Template.h"

namespace game::board {

// One widget template per kind, Farm to Water (index = kind - 1).
struct QuestUITemplateData {
    std::vector<engine::Template> _questObjectiveUiList;
    const std::vector<engine::Template>& QuestObjectiveUiList() const { return _questObjectiveUiList; }
};

class QuestUIManager : public engine::Component {
public:
    // Editor values.
    const QuestUITemplateData* questUITemplateData = nullptr;
    float widgetSpacing = 130;  // reference units from one widget's top to the next

    QuestObjectiveUI* CreateQuestUI(TileComponentType componentType, std::int32_t totalQuestCount,
                                    std::int32_t completedQuestCount);
    // Throws std::out_of_range naming "tileComponentType" for Empty or an unknown kind.
    const engine::Template& GetUIObjectiveTemplateByTileComponentType(TileComponentType tileComponentType) const;

    void LateUpdate() override;

private:
    void StackWidgets();
};

}  // namespace game::board
