/*
 * Repairs a save record in place: DropInvalid resets unusable numbers to 0, then cuts the placed
 * tiles, the queue and the quests down to the items that pass their check, and collects messages
 * about what it changed. A check returns an empty string for a usable item, otherwise the end of a
 * sentence that DropWhere completes with the item's name and index. The checks for placed tiles
 * and quests remember what was kept so far, so items are checked once and in list order.
 */
#include "board/SaveRecordValidator.h"

#include <cmath>
#include <set>
#include <unordered_set>

#include "board/TileComponentType.h"

using game::board::TileComponentType;

namespace game {
namespace {

// ElementTypesProblem spells this number out in its message, so the two change together.
constexpr std::size_t kElementsPerTile = 6;

// Empty for a usable element type list, else what is wrong with it.
std::string ElementTypesProblem(const ElementValueList& types) {
    if (types.size() != kElementsPerTile)
        return "has " + std::to_string(types.size()) + " element types instead of 6";
    // The first bad type ends the check, so a tile gets one message however many of its types are
    // out of range.
    for (std::int32_t type : types)
        if (type < static_cast<std::int32_t>(TileComponentType::Empty) ||
            type > static_cast<std::int32_t>(TileComponentType::Water))
            return "has the element type " + std::to_string(type) + ", not 0 to 5";
    return {};
}

std::string PlacedTileProblem(const PlacedTileData& tile) {
    if (std::string problem = ElementTypesProblem(tile.tileElementTypeList); !problem.empty()) return problem;
    // Widened to 64 bits first, because the absolute value of the lowest 32-bit integer does not
    // fit in 32 bits.
    if (std::abs(static_cast<std::int64_t>(tile.tileXGrid)) > SaveRecordValidator::kMaxGridCoordinate ||
        std::abs(static_cast<std::int64_t>(tile.tileYGrid)) > SaveRecordValidator::kMaxGridCoordinate)
        return "lies outside the board's range";
    // A tile only ever rests at a whole turn: 0, 60, ..., 360 degrees.
    const float turns = tile.tileAngle / 60.0f;
    // Half a degree of noise is let through on either side of a turn: 119.7 is 0.3 away from 120
    // and passes, while 90 is 30 away from the nearest turn and is refused. NaN needs the isfinite
    // test, since comparisons with it are false.
    if (!std::isfinite(tile.tileAngle) || tile.tileAngle < -0.5f || tile.tileAngle > 360.5f ||
        std::fabs(turns - std::round(turns)) * 60.0f > 0.5f)
        return "has the angle " + std::to_string(tile.tileAngle) + ", not a whole turn";
    return {};
}

// Reads kindsSeen but does not add to it; the caller enters the kind once the whole quest has
// passed.
std::string QuestProblem(const QuestSavedData& quest, const std::set<std::int32_t>& kindsSeen) {
    if (quest.questElementType < static_cast<std::int32_t>(TileComponentType::Farm) ||
        quest.questElementType > static_cast<std::int32_t>(TileComponentType::Water))
        return "has the kind " + std::to_string(quest.questElementType) + ", not 1 to 5";
    if (kindsSeen.count(quest.questElementType)) return "repeats the kind " + std::to_string(quest.questElementType);
    if (quest.totalQuestCount <= 0 || quest.totalQuestCount > SaveRecordValidator::kMaxQuestGoal)
        return "has the goal " + std::to_string(quest.totalQuestCount);
    // Progress must stay below the goal: with a goal of 10, 0 to 9 pass and 10 is refused.
    if (quest.completedQuestCount < 0 || quest.completedQuestCount >= quest.totalQuestCount)
        return "has the progress " + std::to_string(quest.completedQuestCount) + " of " +
               std::to_string(quest.totalQuestCount);
    if (quest.questTileRewardCount < 0 || quest.questTileRewardCount > SaveRecordValidator::kMaxQuestReward)
        return "has the reward " + std::to_string(quest.questTileRewardCount);
    return {};
}

// The list is made again only from its first dropped item on: a board read
// whole is kept as it is, not copied.
template <typename List, typename Check>
void DropWhere(List& list, const char* what, Check problemOf, std::vector<std::string>& messages) {
    std::size_t first = 0;
    std::string problem;
    for (; first < list.size(); ++first)
        if (!(problem = problemOf(list[first])).empty()) break;
    if (first == list.size()) return;
    List kept;
    kept.reserve(list.size());
    // Copied without a second check: the placed tile check would now find these tiles' own cells
    // taken and drop them.
    for (std::size_t i = 0; i < first; ++i) kept.push_back(list[i]);
    for (std::size_t i = first; i < list.size(); ++i) {
        // The first dropped item still has its problem text from the search above.
        if (i > first) problem = problemOf(list[i]);
        if (problem.empty()) {
            kept.push_back(list[i]);
            continue;
        }
        // The index is the item's place in the list before anything was dropped, so it still
        // points at the right entry of the file.
        messages.push_back(std::string(what) + " " + std::to_string(i) + " " + problem + "; dropped");
    }
    list = std::move(kept);
}

template <typename List>
void CapLength(List& list, const char* what, std::vector<std::string>& messages) {
    if (list.size() <= SaveRecordValidator::kMaxTileRecords) return;
    // One message covers the whole excess: a list of 250,003 tiles reports 250000 to 250002.
    messages.push_back(std::string(what) + " " + std::to_string(SaveRecordValidator::kMaxTileRecords) + " to " +
                       std::to_string(list.size() - 1) + " are past the limit of " +
                       std::to_string(SaveRecordValidator::kMaxTileRecords) + "; dropped");
    list.resize(SaveRecordValidator::kMaxTileRecords);
}

void NotNegative(std::int32_t& value, const char* name, std::vector<std::string>& messages) {
    if (value >= 0) return;
    messages.push_back(std::string(name) + " is " + std::to_string(value) + "; reset to 0");
    value = 0;
}

}  // namespace

// The lengths are capped before the items are checked, which bounds both the work and the number
// of messages a huge list can cause.
std::vector<std::string> SaveRecordValidator::DropInvalid(ActiveSaveData& data) {
    std::vector<std::string> messages;
    NotNegative(data.levelNumber, "levelNumber", messages);
    NotNegative(data.levelIndex, "levelIndex", messages);
    NotNegative(data.score, "score", messages);
    NotNegative(data.currentCount, "currentCount", messages);
    NotNegative(data.highScore, "highScore", messages);

    if (data.tutorialStepIndex < 0 || data.tutorialStepIndex > kMaxTutorialStep) {
        messages.push_back("tutorialStepIndex is " + std::to_string(data.tutorialStepIndex) + ", not 0 to " +
                           std::to_string(kMaxTutorialStep) + "; reset to 0");
        data.tutorialStepIndex = 0;
    }

    CapLength(data.placedTileDataList, "placed tile", messages);
    // A cell holds one tile: the board keeps the first placed there.
    std::unordered_set<std::uint64_t> cellsTaken;
    // At most kMaxTileRecords cells, since the list has just been capped.
    cellsTaken.reserve(data.placedTileDataList.size());
    DropWhere(data.placedTileDataList, "placed tile",
              [&](const PlacedTileData& tile) {
                  std::string problem = PlacedTileProblem(tile);
                  if (!problem.empty()) return problem;
                  // Column in the high half, row in the low half. The row goes through 32 unsigned
                  // bits first; a row of -1 widened directly would set the high bits too and make
                  // all columns look the same.
                  const std::uint64_t cell = (std::uint64_t(std::uint32_t(tile.tileXGrid)) << 32) | std::uint32_t(tile.tileYGrid);
                  // Only a tile that passed the other checks claims its cell, so a damaged tile
                  // does not push out a sound one that follows it there.
                  if (!cellsTaken.insert(cell).second)
                      return "lies on the cell (" + std::to_string(tile.tileXGrid) + ", " + std::to_string(tile.tileYGrid) +
                             ") of an earlier tile";
                  return std::string();
              },
              messages);
    CapLength(data.orderedTileDataList, "queue tile", messages);
    DropWhere(data.orderedTileDataList, "queue tile",
              [](const OrderedTileData& tile) { return ElementTypesProblem(tile.tileElementTypeList); }, messages);

    std::set<std::int32_t> kindsSeen;
    DropWhere(data.questDataList, "quest",
              [&](const QuestSavedData& quest) {
                  // Counts the quests kept, not those read: a damaged quest uses up no place, and
                  // of four sound quests of different kinds the last is dropped.
                  if (kindsSeen.size() >= kMaxQuests) return std::string("is past the limit of three quests");
                  std::string problem = QuestProblem(quest, kindsSeen);
                  if (problem.empty()) kindsSeen.insert(quest.questElementType);
                  return problem;
              },
              messages);
    return messages;
}

}  // namespace game
