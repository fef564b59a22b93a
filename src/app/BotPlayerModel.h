#pragma once
// How the bot chooses where a tile goes: kinds of players for simulated
// games. Every model looks at the same thing a player sees (the free cells,
// the turns of the tile in hand that fit there, the neighbours' edges and the
// open quests) and then plays through touch like any other.
//   player  today's bot: the fitting turn with the most matched edges
//   strong  weighs quests too: a move that finishes a quest first, then
//           progress on open quests, then matched edges, then a cell with
//           more placed neighbours (a compact board leaves more edges to match)
//   weak    any cell and turn that fit, at random
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/GridIndex.h"
#include "engine/Random.h"

namespace game::board {
class Tile;
class TileManager;
}  // namespace game::board

namespace app {

enum class BotModel { Player, Strong, Weak };

std::optional<BotModel> ParseBotModel(const std::string& name);
// The names, in the order --help lists them.
std::vector<std::string> BotModelNames();

struct BotChoice {
    game::board::GridIndex cell;
    float yaw = 0;     // 0..359, as the tile reads it once turned
    int matches = 0;   // edges that meet the same kind
    int neighbours = 0;  // placed tiles around the cell
    std::array<int, 6> matchesByKind{};  // matched edges per element kind
};

// The free cells next to the board, in cell order, skipping `excluded`:
// those some turn of the tile in hand fits (`fitting`), or those none fits.
std::vector<game::board::GridIndex> FreeCells(const game::board::TileManager& board,
                                              const std::unordered_set<game::board::GridIndex>& excluded,
                                              bool fitting);

// Every fitting turn on every free cell next to the board, skipping `excluded`.
std::vector<BotChoice> FittingChoices(const game::board::TileManager& board, const game::board::Tile& tile,
                                      const std::unordered_set<game::board::GridIndex>& excluded);

// The model's pick among the fitting turns; ties are broken by `random`.
// With inView (the cells on screen), the pick among those comes first when
// it matches an edge (any pick for the weak model).
std::optional<BotChoice> ChooseFor(BotModel model, const game::board::TileManager& board,
                                   const game::board::Tile& tile,
                                   const std::unordered_set<game::board::GridIndex>& excluded, engine::Random& random,
                                   const std::function<bool(const game::board::GridIndex&)>& inView = {});

}  // namespace app
