/*
 * Passes a video's outcome to the board once: the first answer sets _answered and either undoes
 * the placement or fails the undo, and later answers are ignored.
 */
#include "board/UndoAdReward.h"

#include "board/TileManager.h"

namespace game::board {

UndoAdReward::UndoAdReward(TileManager& board) : _board(&board) {}

void UndoAdReward::OnReward() {
    if (_answered) return;
    _answered = true;
    if (TileManager* board = _board.Get()) board->UndoLastPlacement();
}

void UndoAdReward::OnRewardFailed() {
    if (_answered) return;
    _answered = true;
    if (TileManager* board = _board.Get()) board->FailUndoPlacement();
}

}  // namespace game::board
