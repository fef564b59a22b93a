#pragma once
// The counter widget of one quest on the display: the kind's icon, the label
// "completed/goal" and a badge previewing the connections the tile in hand
// would add.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"

namespace game::board {

class Quest;

class QuestObjectiveUI : public engine::Component {
public:
    static constexpr float AskSeconds = 3.5f;  // how long a tapped card says what it asks

    static constexpr float CountPulseScale = 1.5f;
    static constexpr float CountPulseSeconds = 0.4f;

    // Editor values, set on the widget template.
    engine::Ref<engine::GameObject> questProgressObj;  // the preview badge
    engine::Ref<engine::UiText> questProgressText;
    engine::Ref<engine::UiText> questCountText;
    engine::Ref<engine::UiImage> questImage;  // the kind's icon
    engine::Ref<engine::GameObject> questAskObj;  // beside the card: what the quest asks, after a tap
    engine::Ref<engine::UiText> questAskText;

    // A tap on the card (a button on its object) shows what its quest asks.
    void Awake() override;
    void SetQuest(Quest* quest);
    // "City quest: join 3 more City edges to win 5 tiles", for a few seconds.
    void ShowAsk();
    void HideAsk();

    // The icon, handed to the display's quest-complete badge.
    const engine::UiImage* Sprite() const { return questImage.Get(); }
    std::int32_t ProgressCount() const { return _progressCount; }

    // "completed/goal", with a short pulse of the label.
    void SetQuestCountText(std::int32_t totalCount, std::int32_t completedCount);
    void ShowQuestProgressText(std::int32_t count);
    void HideQuestProgressText();
    void IncreaseQuestProgressText(std::int32_t count);
    void ClearQuestProgressText();

private:
    std::int32_t _progressCount = 0;  // the previewed connections
    engine::Ref<Quest> _quest;
};

}  // namespace game::board
