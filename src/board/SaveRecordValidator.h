#pragma once
// Checks a save record read from disk before any of it reaches the board.
// The file is written by the game, but a damaged disk, an interrupted copy or
// a hand edit can leave values the board cannot use (an element kind of 99, a
// cell two billion columns away, a tile with no elements). Those items are
// dropped, each with a message naming it, so the caller can keep the original
// file aside and restore the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ActiveSaveData.h"

namespace game {

class SaveRecordValidator {
public:
    // Far beyond any board a player can build, and small enough that cell
    // arithmetic never overflows.
    static constexpr std::int32_t kMaxGridCoordinate = 1'000'000;
    // Placed tiles or queue tiles kept from one file: years of daily play, and
    // at about 3 KB a restored tile still well inside a phone's memory.
    static constexpr std::size_t kMaxTileRecords = 250'000;
    static constexpr std::size_t kMaxQuests = 3;
    static constexpr std::int32_t kMaxQuestGoal = 100'000;
    static constexpr std::int32_t kMaxQuestReward = 1'000;
    // The guided first game has seven steps; the index is kept, not used.
    static constexpr std::int32_t kMaxTutorialStep = 7;

    // Removes or resets every invalid item of data; returns one message per
    // item changed (empty when the record was sound).
    static std::vector<std::string> DropInvalid(ActiveSaveData& data);
};

}  // namespace game
