#pragma once
// The reward of the tile offer's video: the board places the offered tile
// when the video was watched, and forgets the offer when it failed or was
// skipped. A board that is gone by then hears nothing.
#include <string>

#include "engine/Object.h"
#include "monetization/IAdReward.h"

namespace game::board {

class TileManager;

class TileManagerAdReward : public IAdReward {
public:
    TileManagerAdReward(TileManager& tileManager, std::string adRewardName);

    void OnReward() override;
    void OnRewardFailed() override;
    void OnRewardSkipped() override { OnRewardFailed(); }
    std::string GetRewardName() const override { return adRewardName; }
    float GetRewardAmount() const override { return 0; }

    engine::Ref<TileManager> tileManager;
    std::string adRewardName;
};

}  // namespace game::board
