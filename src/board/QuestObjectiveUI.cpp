/*
 * Shows one quest as a card with a count, a badge for expected progress and a bubble that spells
 * out the request. Awake hides the bubble and hooks up the button; a click opens the bubble only
 * once SetQuest has given the card its quest. The bubble reads its numbers from the quest at that
 * moment, while the count and badge show what they are passed. Missing display parts are skipped.
 */
#include "board/QuestObjectiveUI.h"

#include <algorithm>

#include "board/Quest.h"
#include "engine/Engine.h"
#include "engine/UiButton.h"
#include "texts/Language.h"

namespace game::board {

namespace {

// Every kind not listed, Empty included, falls to the water name.
texts::TextId KindName(TileComponentType kind) {
    switch (kind) {
    case TileComponentType::Farm: return texts::TextId::KindFarm;
    case TileComponentType::Forest: return texts::TextId::KindForest;
    case TileComponentType::City: return texts::TextId::KindCity;
    case TileComponentType::Road: return texts::TextId::KindRoad;
    default: return texts::TextId::KindWater;
    }
}

}  // namespace

void QuestObjectiveUI::Awake() {
    HideAsk();
    auto* button = gameObject().GetComponent<engine::UiButton>();
    if (!button) return;
    // The handler keeps a reference instead of a bare this, so a click that finds the card gone
    // does nothing.
    engine::Ref<QuestObjectiveUI> self(this);
    button->onClick.Add([self](const void*, const engine::EventArgs&) {
        if (QuestObjectiveUI* card = self.Get()) card->ShowAsk();
    });
}

void QuestObjectiveUI::SetQuest(Quest* quest) { _quest = quest; }

// The remaining count is held at 0 or above, since a final placement may overshoot and leave it
// negative.
void QuestObjectiveUI::ShowAsk() {
    const Quest* quest = _quest.Get();
    engine::GameObject* bubble = questAskObj.Get();
    if (!quest || !bubble) return;
    if (engine::UiText* label = questAskText.Get())
        label->text = texts::Format(texts::TextId::QuestAsks, {texts::Get(KindName(quest->QuestType)),
                                                               std::to_string(std::max(quest->QuestObjectiveCount, 0)),
                                                               std::to_string(quest->CompleteTileCount)});
    bubble->SetActive(true);
    engine::Scheduler& scheduler = engine::Engine::Current().Scheduler();
    // Cancelling the pending hide gives a repeated click the full AskSeconds; otherwise the
    // earlier timer would close the bubble too soon.
    scheduler.CancelInvoke(this, "HideAsk");
    scheduler.Invoke("HideAsk", AskSeconds, [this] { HideAsk(); }, this);
}

void QuestObjectiveUI::HideAsk() {
    if (engine::GameObject* bubble = questAskObj.Get()) bubble->SetActive(false);
}

// The total comes first in the parameters but last in the text: 5 and 2 show "2/5".
void QuestObjectiveUI::SetQuestCountText(std::int32_t totalCount, std::int32_t completedCount) {
    engine::UiText* label = questCountText.Get();
    if (!label) return;
    label->text = std::to_string(completedCount) + "/" + std::to_string(totalCount);
    engine::TweenManager& tweens = engine::Engine::Current().Tweens();
    tweens.Scale(label->transform(), CountPulseScale, CountPulseSeconds);
    // The delay equals the first tween's length, so the label grows fully before it shrinks back
    // to normal size.
    tweens.Scale(label->transform(), 1.0f, CountPulseSeconds).SetDelay(CountPulseSeconds);
}

// Shows the count as given and leaves the running sum alone.
void QuestObjectiveUI::ShowQuestProgressText(std::int32_t count) {
    if (engine::UiText* label = questProgressText.Get()) label->text = "+" + std::to_string(count);
    if (engine::GameObject* badge = questProgressObj.Get()) badge->SetActive(true);
}

void QuestObjectiveUI::HideQuestProgressText() {
    if (engine::GameObject* badge = questProgressObj.Get()) badge->SetActive(false);
}

// Adds to the sum since the last clear: 2 and then 3 show "+2" and "+5".
void QuestObjectiveUI::IncreaseQuestProgressText(std::int32_t count) {
    _progressCount += count;
    ShowQuestProgressText(_progressCount);
}

// Resets the sum but not the badge's visibility; hiding, in turn, keeps the sum.
void QuestObjectiveUI::ClearQuestProgressText() {
    _progressCount = 0;
    if (engine::UiText* label = questProgressText.Get()) label->text = "+0";
}

}  // namespace game::board
