#include "app/BotPlayerModel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>

#include "board/HexagonHelper.h"
#include "board/Quest.h"
#include "board/TileManager.h"

namespace app {
namespace {

using game::board::GridIndex;
using game::board::HexagonHelper;
using game::board::TileComponentType;

bool MustContinue(int kind) {
    return kind == static_cast<int>(TileComponentType::Road) || kind == static_cast<int>(TileComponentType::Water);
}

int KindOf(const game::board::TileComponent* component) {
    return component ? static_cast<int>(component->GetTileComponentType()) : 0;
}

// What a strong player weighs, largest first: finishing quests, progress on
// open quests, matched edges, placed neighbours.
long long StrongValue(const BotChoice& c, const std::vector<game::board::Quest*>& quests) {
    int finished = 0, progress = 0;
    for (const game::board::Quest* q : quests) {
        const int made = c.matchesByKind[static_cast<size_t>(q->QuestType)];
        if (made <= 0) continue;
        progress += std::min(made, static_cast<int>(q->QuestObjectiveCount));
        if (made >= q->QuestObjectiveCount) ++finished;
    }
    return ((static_cast<long long>(finished) * 8 + progress) * 8 + c.matches) * 8 + c.neighbours;
}

template <typename Value>
std::optional<BotChoice> PickHighest(const std::vector<BotChoice>& choices, Value value, engine::Random& random) {
    std::vector<const BotChoice*> best;
    long long bestValue = LLONG_MIN;
    for (const BotChoice& c : choices) {
        const long long v = value(c);
        if (v < bestValue) continue;
        if (v > bestValue) {
            best.clear();
            bestValue = v;
        }
        best.push_back(&c);
    }
    if (best.empty()) return std::nullopt;
    return *best[static_cast<size_t>(random.Range(0, static_cast<int>(best.size())))];
}

}  // namespace

std::optional<BotModel> ParseBotModel(const std::string& name) {
    if (name == "player") return BotModel::Player;
    if (name == "strong") return BotModel::Strong;
    if (name == "weak") return BotModel::Weak;
    return std::nullopt;
}

std::vector<std::string> BotModelNames() { return {"player", "strong", "weak"}; }

std::vector<GridIndex> FreeCells(const game::board::TileManager& board, const std::unordered_set<GridIndex>& excluded,
                                 bool fitting) {
    // The free cells next to the board are the indicators' cells: going over
    // them costs the board's edge, not its area. In cell order, so that ties
    // fall the same way for a seed.
    std::vector<GridIndex> out;
    for (const auto& [cell, indicator] : board.Indicators())
        if (indicator && indicator->IsIndicatorHasDisabled() != fitting && !excluded.count(cell)) out.push_back(cell);
    std::sort(out.begin(), out.end(),
              [](const GridIndex& a, const GridIndex& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return out;
}

namespace {

// The fitting turns of the tile on the given cells, cell by cell in their order.
std::vector<BotChoice> ChoicesOn(const game::board::TileManager& board, const game::board::Tile& tile,
                                 const std::vector<GridIndex>& cells) {
    std::array<int, 6> original{};
    for (size_t j = 0; j < original.size() && j < tile.OriginalComponentList.size(); ++j)
        original[j] = KindOf(tile.OriginalComponentList[j].Get());

    std::vector<BotChoice> out;
    for (const GridIndex& cell : cells) {
        std::array<int, 6> facing{};  // what each side of the cell meets, -1: no tile
        int neighbours = 0;
        for (int e = 0; e < 6; ++e) {
            const GridIndex n = HexagonHelper::Neighbour(cell, e);
            const game::board::Tile* neighbour = board.TileAt(n);
            facing[e] = neighbour ? KindOf(neighbour->ComponentAt(HexagonHelper::ElementFacing(n, cell))) : -1;
            if (neighbour) ++neighbours;
        }
        // r counter-clockwise steps bring original element (e + r) to side e.
        for (int r = 0; r < 6; ++r) {
            bool fits = true;
            BotChoice choice{cell, static_cast<float>((360 - 60 * r) % 360), 0, neighbours, {}};
            for (int e = 0; e < 6 && fits; ++e) {
                const int mine = original[(e + r) % 6];
                const int theirs = facing[e];
                if (MustContinue(mine) && theirs != mine && theirs != -1) fits = false;
                if (MustContinue(theirs) && mine != theirs) fits = false;
                if (theirs == mine && mine != 0) {
                    ++choice.matches;
                    ++choice.matchesByKind[static_cast<size_t>(mine)];
                }
            }
            if (fits) out.push_back(choice);
        }
    }
    return out;
}

}  // namespace

std::vector<BotChoice> FittingChoices(const game::board::TileManager& board, const game::board::Tile& tile,
                                      const std::unordered_set<GridIndex>& excluded) {
    return ChoicesOn(board, tile, FreeCells(board, excluded, true));
}

namespace {

std::optional<BotChoice> Pick(BotModel model, const game::board::TileManager& board,
                              const std::vector<BotChoice>& choices, engine::Random& random) {
    switch (model) {
    case BotModel::Player:
        return PickHighest(choices, [](const BotChoice& c) { return static_cast<long long>(c.matches); }, random);
    case BotModel::Strong: {
        const std::vector<game::board::Quest*> quests = board.Quests();
        return PickHighest(choices, [&](const BotChoice& c) { return StrongValue(c, quests); }, random);
    }
    case BotModel::Weak:
        return PickHighest(choices, [](const BotChoice&) { return 0LL; }, random);
    }
    return std::nullopt;
}

}  // namespace

std::optional<BotChoice> ChooseFor(BotModel model, const game::board::TileManager& board,
                                   const game::board::Tile& tile, const std::unordered_set<GridIndex>& excluded,
                                   engine::Random& random, const std::function<bool(const GridIndex&)>& inView) {
    const std::vector<GridIndex> cells = FreeCells(board, excluded, true);
    if (inView) {
        // A player looks at what is on screen first and takes the best there
        // when it meets a like edge; only otherwise does the look go further.
        // The turns are worked out for the cells in view alone first: on a
        // big board most free cells lie off screen and are seldom needed.
        std::vector<GridIndex> inSight;
        std::copy_if(cells.begin(), cells.end(), std::back_inserter(inSight), inView);
        const std::optional<BotChoice> near = Pick(model, board, ChoicesOn(board, tile, inSight), random);
        if (near && (model == BotModel::Weak || near->matches > 0)) return near;
    }
    return Pick(model, board, ChoicesOn(board, tile, cells), random);
}

}  // namespace app
