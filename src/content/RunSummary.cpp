/*
 * Assembles the run's result text from objects found when it is called: without an engine or a
 * board the string is empty, while a missing queue or score manager only turns its number into 0.
 */
#include "content/RunSummary.h"

#include "board/TileManager.h"
#include "engine/Engine.h"
#include "framework/ScoreManager.h"

namespace content {

std::string DescribeRun() {
    if (!engine::Engine::HasCurrent()) return {};
    const auto* board = engine::FindObjectOfType<game::board::TileManager>();
    if (!board) return {};
    const auto* queue = board->TileOrderHolder();
    const size_t queued = queue ? queue->OrderedTiles.size() : 0;
    const auto* score = engine::FindObjectOfType<brenvo_core::ScoreManager>();
    return " placed=" + std::to_string(board->PlacedTileCount()) + " queue=" + std::to_string(queued) +
           " score=" + std::to_string(score ? score->GameScore() : 0);
}

}  // namespace content
