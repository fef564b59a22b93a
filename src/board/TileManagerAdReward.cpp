/*
 * Turns the ad's callbacks into board calls, and resolves the board reference inside each callback
 * because the result can arrive long after construction.
 */
#include "board/TileManagerAdReward.h"

#include "board/TileManager.h"

namespace game::board {

TileManagerAdReward::TileManagerAdReward(TileManager& board, std::string name)
    : tileManager(&board), adRewardName(std::move(name)) {}

void TileManagerAdReward::OnReward() {
    if (TileManager* board = tileManager.Get()) board->CompletePopUpTile();
}

void TileManagerAdReward::OnRewardFailed() {
    if (TileManager* board = tileManager.Get()) board->FailPopUpTile();
}

}  // namespace game::board
