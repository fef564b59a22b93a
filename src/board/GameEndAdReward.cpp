#include "board/GameEndAdReward.h"

#include "framework/Singleton.h"
#include "board/UIManager.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/PublisherEvents.h"

namespace game::board {

void GameEndAdReward::OnReward() {
    if (auto* ui = brenvo_core::Singleton::Get<UIManager>()) ui->OnGameEndRewardedCompleted();
}

// The panel stays open, so the player can try again or close it.
void GameEndAdReward::OnRewardFailed() { brenvo_core::PublisherEvents::BrenvoEvent(EventKeys::GameEndTilesFailed); }
void GameEndAdReward::OnRewardSkipped() { brenvo_core::PublisherEvents::BrenvoEvent(EventKeys::GameEndTilesFailed); }

}  // namespace game::board
