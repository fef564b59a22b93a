#pragma once
// The reward of the undo's video: the board takes its last placement back
// when the video was watched; a failed or skipped one changes nothing. A
// board that is gone by then hears nothing.
#include <string>

#include "engine/Object.h"
#include "monetization/IAdReward.h"

namespace game::board {

class TileManager;

class UndoAdReward : public IAdReward {
public:
    static constexpr const char* RewardName = "Undo";

    explicit UndoAdReward(TileManager& board);

    void OnReward() override;
    void OnRewardFailed() override;
    void OnRewardSkipped() override { OnRewardFailed(); }
    std::string GetRewardName() const override { return RewardName; }
    float GetRewardAmount() const override { return 0; }

private:
    engine::Ref<TileManager> _board;
    bool _answered = false;  // a late second answer grants nothing
};

}  // namespace game::board
