/*
 * Counts a quest's connections and hands out its tiles once none are left to make. ConstructQuest
 * has to run before StartQuest, which builds the widget from the stored numbers. ProgressQuest
 * moves connections from one counter to the other and ends in CompleteQuest, which destroys the
 * quest. The widget is optional throughout: without one the counting goes on unseen.
 */
#include "board/Quest.h"

#include "board/QuestUIManager.h"
#include "board/TileManager.h"
#include "engine/GameObject.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/BrenvoParams.h"
#include "monetization/PublisherEvents.h"

namespace game::board {

// The objective is what remains, not the whole goal: 3 remaining with 2 already made gives a
// Goal() of 5.
void Quest::ConstructQuest(TileComponentType questType, std::int32_t completeTileCount,
                           std::int32_t questObjectiveCount, std::int32_t completedQuestObjectiveCount) {
    QuestType = questType;
    CompleteTileCount = completeTileCount;
    QuestObjectiveCount = questObjectiveCount;
    CompletedQuestObjectiveCount = completedQuestObjectiveCount;
}

void Quest::StartQuest() {
    if (auto* column = engine::FindObjectOfType<QuestUIManager>())
        _questObjectiveUI = column->CreateQuestUI(QuestType, Goal(), CompletedQuestObjectiveCount);
    if (QuestObjectiveUI* ui = ObjectiveUI()) ui->SetQuest(this);
}

// Goal() stays constant because both counters move by the same amount. With 3 left and 2 made, a
// count of 4 leaves -1 and 6 made, shows "6/5" and completes the quest.
void Quest::ProgressQuest(std::int32_t count) {
    if (_completed) return;
    QuestObjectiveCount -= count;
    CompletedQuestObjectiveCount += count;
    if (QuestObjectiveUI* ui = ObjectiveUI()) ui->SetQuestCountText(Goal(), CompletedQuestObjectiveCount);
    if (QuestObjectiveCount <= 0) CompleteQuest();
}

void Quest::CompleteQuest() {
    if (_completed) return;
    // Set before the calls below, so a report that reaches this quest again during or after them
    // does nothing.
    _completed = true;
    brenvo_core::PublisherEvents::BrenvoEvent(EventKeys::QuestCompleted,
                                              brenvo_core::BrenvoParams::New()
                                                  .Set("total_count", CompletedQuestObjectiveCount)
                                                  .Set("quest_type", TileComponentTypeName(QuestType)));
    brenvo_core::PlaySfxOrLog(brenvo_core::Singleton::Get<brenvo_core::AudioManager>(),
                              brenvo_core::AudioClipHelper::QuestCompleteSFX);
    if (auto* ui = brenvo_core::Singleton::Get<UIManager>()) {
        // The picture comes from the widget, so it is handed over before the widget is destroyed
        // further down.
        if (QuestObjectiveUI* widget = ObjectiveUI(); widget && widget->Sprite())
            ui->SetCompleteQuestImage(*widget->Sprite());
        ui->ShowPlusTile(CompleteTileCount, true);
    }
    TileManager* board = brenvo_core::Singleton::Get<TileManager>();
    if (board) board->CreateOrderedTiles(CompleteTileCount);  // the counter moves with the badge
    if (board) board->RemoveQuest(QuestType);
    if (QuestObjectiveUI* widget = ObjectiveUI()) engine::Destroy(widget->gameObject());
    // Destroying the quest's own object comes last, after the last use of its fields.
    engine::Destroy(gameObject());
}

void Quest::ShowProgressText(std::int32_t count) {
    if (QuestObjectiveUI* ui = ObjectiveUI()) ui->ShowQuestProgressText(count);
}

void Quest::HideProgressText() {
    if (QuestObjectiveUI* ui = ObjectiveUI()) ui->HideQuestProgressText();
}

void Quest::IncreaseProgressText(std::int32_t count) {
    if (QuestObjectiveUI* ui = ObjectiveUI()) ui->IncreaseQuestProgressText(count);
}

void Quest::ClearProgressText() {
    if (QuestObjectiveUI* ui = ObjectiveUI()) ui->ClearQuestProgressText();
}

}  // namespace game::board
