/*
 * Drives the quest widget's label and preview badge; each part may be missing and is then skipped.
 * The running preview count is kept apart from the badge's visibility, so hiding the badge does
 * not reset it.
 */
#include "board/QuestObjectiveUI.h"

#include "engine/Engine.h"

namespace game::board {

void QuestObjectiveUI::SetQuestCountText(std::int32_t totalCount, std::int32_t completedCount) {
    engine::UiText* label = questCountText.Get();
    if (!label) return;
    label->text = std::to_string(completedCount) + "/" + std::to_string(totalCount);
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    tweens.Scale(label->transform(), CountPulseScale, CountPulseSeconds);
    // The delay makes the shrink wait for the growth: up to 1.5 in 0.4 s, then back to 1 by 0.8 s.
    tweens.Scale(label->transform(), 1.0f, CountPulseSeconds).SetDelay(CountPulseSeconds);
}

// Shows the given number without storing it; a later IncreaseQuestProgressText goes on from
// _progressCount.
void QuestObjectiveUI::ShowQuestProgressText(std::int32_t count) {
    if (engine::UiText* label = questProgressText.Get()) label->text = "+" + std::to_string(count);
    if (engine::GameObject* badge = questProgressObj.Get()) badge->SetActive(true);
}

void QuestObjectiveUI::HideQuestProgressText() {
    if (engine::GameObject* badge = questProgressObj.Get()) badge->SetActive(false);
}

void QuestObjectiveUI::IncreaseQuestProgressText(std::int32_t count) {
    _progressCount += count;
    ShowQuestProgressText(_progressCount);
}

void QuestObjectiveUI::ClearQuestProgressText() {
    _progressCount = 0;
    if (engine::UiText* label = questProgressText.Get()) label->text = "+0";
}

}  // namespace game::board
