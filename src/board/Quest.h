#pragma once
// One open quest: make a number of matching edge connections of one kind.
// Made by the board (at random, by the tutorial or from the save), shown by
// its widget, and gone once completed; completion adds tiles to the queue.
#include <cstdint>

#include "board/QuestObjectiveUI.h"
#include "board/TileComponentType.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace game::board {

class TileManager;

class Quest : public engine::Component {
public:
    std::int32_t QuestObjectiveCount = 0;           // connections still to make
    std::int32_t CompletedQuestObjectiveCount = 0;  // connections made so far
    TileComponentType QuestType = TileComponentType::Farm;
    std::int32_t CompleteTileCount = 0;  // tiles given on completion

    std::int32_t Goal() const { return QuestObjectiveCount + CompletedQuestObjectiveCount; }
    QuestObjectiveUI* ObjectiveUI() const { return _questObjectiveUI.Get(); }

    void ConstructQuest(TileComponentType questType, std::int32_t completeTileCount, std::int32_t questObjectiveCount,
                        std::int32_t completedQuestObjectiveCount);
    // Puts the widget on the display, when the display has a quest column.
    void StartQuest();
    void ProgressQuest(std::int32_t count);
    void CompleteQuest();

    void ShowProgressText(std::int32_t count);
    void HideProgressText();
    void IncreaseProgressText(std::int32_t count);
    void ClearProgressText();

private:
    engine::Ref<QuestObjectiveUI> _questObjectiveUI;
    bool _completed = false;  // a second report in the same placement finds it done
};

}  // namespace game::board
