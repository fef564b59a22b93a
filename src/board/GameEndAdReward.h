#pragma once
// The reward of the game-end panel's "more tiles" advertisement.
#include <string>

#include "monetization/IAdReward.h"

namespace game::board {

class GameEndAdReward : public IAdReward {
public:
    // Ten more tiles through the display.
    void OnReward() override;
    void OnRewardFailed() override;
    void OnRewardSkipped() override;
    std::string GetRewardName() const override { return "Game End"; }
    float GetRewardAmount() const override { return 0; }
};

}  // namespace game::board
