#pragma once
// A player for headless runs. It plays through the same finger records the
// desktop mouse produces: a one-finger drag pans the camera when the chosen
// cell is off screen, a touch picks the cell's indicator, taps on the tile
// turn it and a press on the place button places it. Its choice is greedy:
// the fitting turn with the most matched edges, ties broken by its seed.
// During the tutorial it does what the hints say instead: it touches the
// marked cell, taps the tile while the hint asks for a turn, presses place
// once the arrow points at the button, and taps the board to close a quest
// explanation. At a player's pace it looks at the board a moment (1.5 to
// 3.5 s) before each choice of its own; at the fast pace it chooses at once.
// Either way it holds off a moment more while a due interstitial waits for
// that break, and closes the interstitial by touch.
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "app/BotPlayerModel.h"
#include "board/GridIndex.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace engine {
class Engine;
class UiButton;
}
namespace game::board {
class Tile;
class TileManager;
}  // namespace game::board

namespace app {

// How long the bot looks before each choice (--bot-pace): a player 1.5 to
// 3.5 s of game time, evenly spread; fast not at all; slow three times a
// player's look (4.5 to 10.5 s), as someone new to the game.
enum class BotPace { Player, Fast, Slow };
std::optional<BotPace> ParseBotPace(const char* text);

class Bot {
public:
    Bot(int placements, std::uint64_t seed, BotPace pace = BotPace::Player);

    // Hands this frame's finger records to the engine; call before each frame.
    void BeforeFrame(engine::Engine& engine);
    // All placements made, no tile left to place, or no cell it can reach.
    bool Finished() const { return _phase == Phase::Done; }
    int Placed() const { return _placed; }

    using Choice = BotChoice;
    // How it chooses its cells (today's greedy player unless set).
    void SetModel(BotModel model) { _model = model; }
    // The best fitting turn on a free cell, skipping `excluded` cells.
    static std::optional<Choice> ChooseBest(const game::board::TileManager& board, const game::board::Tile& tile,
                                            const std::unordered_set<game::board::GridIndex>& excluded,
                                            engine::Random& random);

private:
    enum class Phase { Choose, Approach, Lift, CheckPick, Turn, TurnLift, Press, WaitPlaced, TapBoard, Done, OfferApproach, OfferLift, OfferPopup, OfferVideo, UndoVideo};

    void Submit(engine::Engine& engine, engine::FingerPhase phase, const engine::Vec2& at);
    bool Approach(engine::Engine& engine, const engine::Vec2& cellPoint);
    void GiveUpCell(engine::Engine& engine);
    // Counts a frame of an approach; true once the cell has stopped coming closer for too long.
    bool ApproachTimedOut(engine::Engine& engine, const engine::Vec2& cellPoint);
    void Finish(engine::Engine& engine);
    // A tap on a button, in one frame.
    void Tap(engine::Engine& engine, engine::UiButton& button);
    // Advertisements and the game-end panel: true when they took this frame.
    bool HandleAdvertisement(engine::Engine& engine);
    bool HandleGameEnd(engine::Engine& engine, bool hasTile);
    // A free cell no tile in hand fits, on screen first, for the tile offer.
    std::optional<game::board::GridIndex> ChooseOfferCell(const game::board::TileManager& board);
    // One frame of taking the tile offer; false when it handed the frame back.
    void PlayOffer(engine::Engine& engine, game::board::TileManager& board);
    // Taps the undo button when it is offered; false when it is not.
    bool TakeUndo(engine::Engine& engine, const game::board::TileManager& board);
    bool DismissReviewCard(engine::Engine& engine);
    bool ClosePopup(engine::Engine& engine);
    bool TapButton(engine::Engine& engine, engine::UiButton* button);
    bool TapQuestCard(engine::Engine& engine, const game::board::TileManager& board);
    bool VisitSettings(engine::Engine& engine, const game::board::TileManager& board);

    int _target = 0;
    BotPace _pace = BotPace::Player;
    int _placed = 0;  // tiles placed since the bot first saw the board
    engine::Ref<game::board::TileManager> _board;
    std::size_t _startCount = 0;
    engine::Random _random;
    BotModel _model = BotModel::Player;
    // Its own source for how long it looks at the board and when it takes an
    // offer, so the cells it picks stay those of its seed.
    engine::Random _paceRandom;
    // Its own source for taking the undo offered after a placement.
    engine::Random _undoRandom;
    bool _wantUndo = false;  // it takes the undo of the placement it just made
    double _thinkUntil = -1;  // game time at which it chooses; -1: not drawn yet
    Phase _phase = Phase::Choose;
    Choice _choice;
    std::unordered_set<game::board::GridIndex> _unreachable;  // for the current tile
    // In the tutorial the bot goes where the hint points and turns while it asks to.
    bool _followHints = false;
    bool _fingerDown = false;
    engine::Vec2 _fingerPosition{0, 0};
    int _dragFrames = 0;      // frames of the running drag
    engine::Vec2 _dragStartCellPoint{0, 0};
    int _approachFrames = 0;  // frames spent bringing the current choice on screen since it last came closer
    float _approachNearest = -1;  // the choice's closest distance to the screen's middle so far, pixels; -1: none yet
    int _turns = 0;
    int _waitFrames = 0;
    int _breakWaitFrames = 0;  // frames held back for a due interstitial
    int _idleFrames = 0;      // frames without a placement
    std::size_t _placedBefore = 0;
    int _moreTilesRequests = 0;  // "more tiles" taps that brought no tiles yet
    int _adWaitFrames = 0;       // frames since the last "more tiles" tap
    int _offerFailures = 0;      // offers that placed nothing since the last placement
    int _offerFrames = 0;        // frames in the running offer's step
    bool _settingsVisited = false;
    bool _lessonVisited = false;    // the how-to-play card, opened from the settings panel
    bool _questCardTapped = false;  // a quest card asked what it wants
};

}  // namespace app
