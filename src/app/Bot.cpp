#include "app/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "board/TileManager.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UiButton.h"
#include "engine/UiElement.h"
#include "framework/SettingsManager.h"
#include "board/UIManager.h"
#include "board/QuestObjectiveUI.h"
#include "board/TileOfferPopup.h"
#include "monetization/AdsManager.h"
#include "platform/SimulatedMediation.h"
#include "monetization/LocalStoreReview.h"
#include "framework/PopupManager.h"

namespace app {
namespace {

using game::board::GridIndex;
using game::board::TileComponentType;

// Kept clear of the screen's edges: 48 pixels on a phone 1080 wide, less on a smaller screen.
constexpr float kScreenMargin = 48.0f;
constexpr float kDragStep = 12.0f;      // pixels the finger moves per frame
constexpr int kMinDragFrames = 20;      // longer than a tap may last
constexpr int kMaxApproachFrames = 600;  // without the cell coming closer
constexpr float kApproachProgress = 24.0f;  // pixels nearer the middle that count as coming closer
constexpr int kMaxIdleFrames = 3600;    // a minute without placing: the bot is stuck
constexpr int kPlaceWaitFrames = 30;
constexpr float kMinThinkSeconds = 1.5f;
constexpr float kMaxThinkSeconds = 3.5f;
constexpr int kUndoOneIn = 25;          // about one placement in 25 it takes back
constexpr int kOfferOneIn = 10;         // about one placement in ten goes to the tile offer
constexpr int kMaxOfferFailures = 3;    // offers that placed nothing before it stops trying
constexpr int kOfferWaitFrames = 120;   // for the popup, its button or the video
constexpr int kMoreTilesAttempts = 3;   // "more tiles" taps without tiles before the bot stops
constexpr int kAdResponseFrames = 600;
constexpr int kBreakWaitFrames = 240;  // for a due interstitial to take the break before the next move
constexpr int kPanelWaitFrames = 180;   // for the game-end panel after the last placement  // a tap that brought no video for this long counts as refused

// Where cells show on screen as the main camera stands now. The bot looks at
// every free cell when it chooses: the camera's matrices are worked out once.
class CellScreenPoints {
public:
    CellScreenPoints() {
        if (const engine::Camera* camera = engine::Camera::Main()) _mapping = camera->WorldToScreen();
    }
    // Nothing when there is no camera or the cell lies behind it.
    std::optional<engine::Vec2> operator()(const GridIndex& cell) const {
        if (!_mapping) return std::nullopt;
        const engine::Vec3 p = (*_mapping)(game::board::GetWorldPositionByGridIndex(cell));
        if (p.z <= 0) return std::nullopt;
        return engine::Vec2(p.x, p.y);
    }

private:
    std::optional<engine::ScreenMapping> _mapping;
};

std::optional<engine::Vec2> ScreenPointOf(const GridIndex& cell) { return CellScreenPoints()(cell); }

bool IsInsideMargin(const engine::Vec2& p, const engine::Screen& screen) {
    const float margin = kScreenMargin * std::min(1.0f, static_cast<float>(std::min(screen.width, screen.height)) / 1080.0f);
    return p.x >= margin && p.x <= static_cast<float>(screen.width) - margin && p.y >= margin &&
           p.y <= static_cast<float>(screen.height) - margin;
}

// Where a finger can touch the board: inside the margin and off the
// interface, as the screen is now. The interface is gathered once, on the
// first point that needs it, for all the points tested in a frame.
class PlayableArea {
public:
    explicit PlayableArea(const engine::Screen& screen) : _screen(screen) {}
    bool operator()(const engine::Vec2& p) const {
        if (!IsInsideMargin(p, _screen)) return false;
        if (!_overUi) _overUi = engine::Canvas::RaycastTargetRects();
        return std::none_of(_overUi->begin(), _overUi->end(), [&p](const engine::UiRect& r) { return r.Contains(p); });
    }

private:
    const engine::Screen& _screen;
    mutable std::optional<std::vector<engine::UiRect>> _overUi;
};

engine::GameObject* PlaceButtonArrow() {
    game::UIManager* ui = engine::FindObjectOfType<game::UIManager>();
    return ui ? ui->placeButtonArrow.Get() : nullptr;
}

bool IsShown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

// A point on the board, clear of the display's buttons: the middle of the screen.
engine::Vec2 BoardPoint(engine::Engine& engine) {
    const engine::Screen& screen = engine.GetScreen();
    return {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f};
}

bool SameYaw(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d) < 1.0f;
}

}  // namespace

std::optional<BotPace> ParseBotPace(const char* text) {
    const std::string_view name = text ? text : "";
    if (name == "player") return BotPace::Player;
    if (name == "fast") return BotPace::Fast;
    if (name == "slow") return BotPace::Slow;
    return std::nullopt;
}

Bot::Bot(int placements, std::uint64_t seed, BotPace pace)
    : _target(placements), _pace(pace), _random(seed), _paceRandom(seed ^ 0x9e3779b97f4a7c15ull),
      _undoRandom(seed ^ 0x5851f42d4c957f2dull) {}

std::optional<Bot::Choice> Bot::ChooseBest(const game::board::TileManager& board, const game::board::Tile& tile,
                                          const std::unordered_set<GridIndex>& excluded, engine::Random& random) {
    return ChooseFor(BotModel::Player, board, tile, excluded, random);
}

void Bot::Submit(engine::Engine& engine, engine::FingerPhase phase, const engine::Vec2& at) {
    engine.Input().Submit({0, phase, at});
    _fingerPosition = at;
    _fingerDown = phase == engine::FingerPhase::Began || phase == engine::FingerPhase::Moved;
}

void Bot::Tap(engine::Engine& engine, engine::UiButton& button) {
    auto* element = button.gameObject().GetComponent<engine::UiElement>();
    if (!element) return;
    const engine::Vec2 at = element->ScreenRect().Center();
    Submit(engine, engine::FingerPhase::Began, at);
    Submit(engine, engine::FingerPhase::Ended, at);
}

bool Bot::HandleAdvertisement(engine::Engine& engine) {
    auto* screen = engine.FindObjectOfType<platform::SimulatedAdScreen>();
    if (!screen || !screen->IsCovering()) return false;
    if (_fingerDown) Submit(engine, engine::FingerPhase::Canceled, _fingerPosition);
    _idleFrames = 0;
    // A rewarded video is watched to its end before the close button is tapped.
    if (screen->IsDoneWatching() && screen->closeButton) Tap(engine, *screen->closeButton);
    // The offer's and the undo's videos: their results are awaited.
    if (_phase != Phase::OfferVideo && _phase != Phase::UndoVideo) _phase = Phase::Choose;
    return true;
}

bool Bot::HandleGameEnd(engine::Engine& engine, bool hasTile) {
    if (hasTile) {
        _moreTilesRequests = 0;
        _adWaitFrames = 0;
        _waitFrames = 0;
        return false;
    }
    auto* ui = engine.FindObjectOfType<game::UIManager>();
    engine::GameObject* panel = ui ? ui->gameEndUI.Get() : nullptr;
    engine::UiButton* moreTiles = ui ? ui->gameEndRewardedButton.Get() : nullptr;
    if (panel && !panel->ActiveInHierarchy() && moreTiles && _moreTilesRequests < kMoreTilesAttempts) {
        // The panel opens a moment after the last score.
        if (++_waitFrames <= kPanelWaitFrames) return true;
    }
    if (!panel || !panel->ActiveInHierarchy() || !moreTiles || _moreTilesRequests >= kMoreTilesAttempts) {
        Finish(engine);
        return true;
    }
    if (_adWaitFrames > 0 && --_adWaitFrames > 0) return true;  // the video may still come
    if (!moreTiles->IsInteractable()) {
        // Greyed: no video to watch now. Wait a little for one to load, then stop.
        if (++_waitFrames > kPanelWaitFrames + kAdResponseFrames) Finish(engine);
        return true;
    }
    _waitFrames = 0;
    _idleFrames = 0;
    ++_moreTilesRequests;
    _adWaitFrames = kAdResponseFrames;
    Tap(engine, *moreTiles);
    return true;
}

void Bot::GiveUpCell(engine::Engine& engine) {
    if (_fingerDown) Submit(engine, engine::FingerPhase::Canceled, _fingerPosition);
    _unreachable.insert(_choice.cell);
    _phase = Phase::Choose;
}

bool Bot::ApproachTimedOut(engine::Engine& engine, const engine::Vec2& cellPoint) {
    // On a big board the best cell can be far away, and panning there takes
    // many drags: an approach gives up only once the cell stops coming closer.
    const engine::Screen& screen = engine.GetScreen();
    const float offset = glm::distance(
        cellPoint, engine::Vec2(static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f));
    if (_approachNearest < 0) {
        _approachNearest = offset;
    } else if (offset < _approachNearest - kApproachProgress) {
        _approachNearest = offset;
        _approachFrames = 0;
        _idleFrames = 0;  // on its way: not stuck
    }
    return ++_approachFrames > kMaxApproachFrames;
}

void Bot::Finish(engine::Engine& engine) {
    if (_fingerDown) Submit(engine, engine::FingerPhase::Canceled, _fingerPosition);
    _phase = Phase::Done;
}

// One frame of bringing the chosen cell on screen; true once a touch on it went down.
bool Bot::Approach(engine::Engine& engine, const engine::Vec2& cellPoint) {
    const engine::Screen& screen = engine.GetScreen();
    const PlayableArea playable(screen);
    const bool onScreen = playable(cellPoint);
    const engine::Vec2 centre(static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f);
    if (_fingerDown) {
        // The content follows the finger, so it moves from the cell towards the middle.
        const engine::Vec2 towards = centre - cellPoint;
        const float length = glm::length(towards);
        const engine::Vec2 next = _fingerPosition + (length > 0 ? towards / length * kDragStep : engine::Vec2(0));
        ++_dragFrames;
        if ((onScreen || !playable(next)) && _dragFrames >= kMinDragFrames) {
            Submit(engine, engine::FingerPhase::Ended, _fingerPosition);  // held too long for a tap
            // A camera that did not move will not bring the cell any closer.
            if (glm::distance(cellPoint, _dragStartCellPoint) < 1.0f) GiveUpCell(engine);
        } else if (playable(next)) {
            Submit(engine, engine::FingerPhase::Moved, next);
        }
        return false;
    }
    if (onScreen) {
        Submit(engine, engine::FingerPhase::Began, cellPoint);
        return true;
    }
    _dragFrames = 0;
    _dragStartCellPoint = cellPoint;
    Submit(engine, engine::FingerPhase::Began, centre);
    return false;
}

// A rating card over the game: the bot says "Not now" with a tap, as a player would.
bool Bot::DismissReviewCard(engine::Engine& engine) {
    const sdk::ReviewCard* card = engine::FindObjectOfType<sdk::ReviewCard>();
    engine::UiButton* button = card ? card->dismissButton.Get() : nullptr;
    if (!button || card->IsDestroyPending()) return false;
    if (_fingerDown) Submit(engine, engine::FingerPhase::Canceled, _fingerPosition);
    const engine::UiElement* element = button->gameObject().GetComponent<engine::UiElement>();
    const engine::Vec2 at = element->ScreenRect().Center();
    Submit(engine, engine::FingerPhase::Began, at);
    Submit(engine, engine::FingerPhase::Ended, at);
    _phase = Phase::Choose;  // whatever it was doing, it starts the move again
    return true;
}

// A popup over the board: once it has come in, the bot taps its close button,
// as a player would. Popups with a choice of their own are handled before this.
bool Bot::ClosePopup(engine::Engine& engine) {
    brenvo_core::PopupManager* popups = brenvo_core::PopupManager::Instance();
    const std::vector<brenvo_core::PopupBase*> open = popups ? popups->ActivePopups() : std::vector<brenvo_core::PopupBase*>{};
    if (open.empty()) return false;
    // The tile offer it opened itself is taken, not closed.
    if ((_phase == Phase::OfferPopup || _phase == Phase::OfferLift) &&
        dynamic_cast<game::board::TileOfferPopup*>(open.back()))
        return false;
    if (_fingerDown) Submit(engine, engine::FingerPhase::Canceled, _fingerPosition);
    _phase = Phase::Choose;  // whatever it was doing, it starts the move again
    brenvo_core::PopupBase* top = open.back();
    engine::UiButton* button = top->CloseButton();
    const engine::UiElement* element = button ? button->gameObject().GetComponent<engine::UiElement>() : nullptr;
    if (top->IsLoading || !element || !button->IsInteractable() || element->ScreenRect().Size().x < 1.0f)
        return true;  // still coming in, or nothing to tap: the idle limit ends a stuck run
    const engine::Vec2 at = element->ScreenRect().Center();
    Submit(engine, engine::FingerPhase::Began, at);
    Submit(engine, engine::FingerPhase::Ended, at);
    return true;
}

// Presses a button as a finger would; false when it cannot be pressed now.
bool Bot::TapButton(engine::Engine& engine, engine::UiButton* button) {
    const engine::UiElement* element = button ? button->gameObject().GetComponent<engine::UiElement>() : nullptr;
    if (!element || !button->IsInteractable() || element->ScreenRect().Size().x < 1.0f) return false;
    if (_fingerDown) Submit(engine, engine::FingerPhase::Canceled, _fingerPosition);
    const engine::Vec2 at = element->ScreenRect().Center();
    Submit(engine, engine::FingerPhase::Began, at);
    Submit(engine, engine::FingerPhase::Ended, at);
    return true;
}

// The settings panel: once a game, after the first placement of normal play,
// the bot opens it with the HUD's button; an open panel it closes with its ×.
bool Bot::VisitSettings(engine::Engine& engine, const game::board::TileManager& board) {
    game::UIManager* ui = engine::FindObjectOfType<game::UIManager>();
    engine::GameObject* panel = ui ? ui->settings.Get() : nullptr;
    if (!panel) return false;
    if (panel->ActiveInHierarchy()) {
        auto* settings = panel->GetComponent<brenvo_core::SettingsManager>();
        // First the how-to-play card (closed like any popup), then the ×.
        if (!_lessonVisited && settings && TapButton(engine, settings->lessonButton.Get())) {
            _lessonVisited = true;
            return true;
        }
        TapButton(engine, settings ? settings->exitButton.Get() : nullptr);
        _phase = Phase::Choose;  // whatever it was doing, it starts the move again
        return true;
    }
    if (_settingsVisited || _placed < 1 || _phase != Phase::Choose || !board.IsTutorialComplete()) return false;
    _settingsVisited = true;
    return TapButton(engine, ui->settingsButton.Get());
}

// Once a game, after the settings, a tap on the first quest card shows what it
// asks; the words go away by themselves.
bool Bot::TapQuestCard(engine::Engine& engine, const game::board::TileManager& board) {
    if (_questCardTapped || !_settingsVisited || _phase != Phase::Choose || !board.IsTutorialComplete()) return false;
    auto* card = engine.FindObjectOfType<game::board::QuestObjectiveUI>();
    if (!card) return false;
    _questCardTapped = true;
    return TapButton(engine, card->GetComponent<engine::UiButton>());
}

void Bot::BeforeFrame(engine::Engine& engine) {
    if (_phase == Phase::Done) return;
    if (DismissReviewCard(engine)) return;
    game::board::TileManager* board = engine::FindObjectOfType<game::board::TileManager>();
    if (!board || !board->HasStarted()) return;  // still loading
    if (++_idleFrames > kMaxIdleFrames) {
        // Says where it stuck, so a long run that ends early can be looked into.
        brenvo_core::PopupManager* popups = brenvo_core::PopupManager::Instance();
        const auto point = ScreenPointOf(_choice.cell);
        engine::Log::Warning(
            "bot: nothing placed for a minute (step " + std::to_string(static_cast<int>(_phase)) + ", " +
            std::to_string(_placed) + " of " + std::to_string(_target) + " placed, " +
            std::to_string(popups ? popups->ActivePopups().size() : 0) + " popups open, chosen cell (" +
            std::to_string(_choice.cell.x) + "," + std::to_string(_choice.cell.y) + ") at screen " +
            (point ? std::to_string(static_cast<int>(point->x)) + "," + std::to_string(static_cast<int>(point->y))
                   : "none") +
            "); it stops");
        return Finish(engine);
    }
    if (!_board) {
        _board = board;
        _startCount = board->PlacedTileCount();
    }
    if (board != _board.Get()) return Finish(engine);  // the scene was reloaded under it
    if (ClosePopup(engine)) return;
    _placed = static_cast<int>(board->PlacedTileCount() - _startCount);
    if (VisitSettings(engine, *board)) return;
    if (TapQuestCard(engine, *board)) return;
    game::board::Tile* tile = board->CurrentTile();
    if (HandleAdvertisement(engine)) return;
    if (_phase == Phase::Choose && _placed < _target && HandleGameEnd(engine, tile != nullptr)) return;

    switch (_phase) {
    case Phase::Choose: {
        if (_placed >= _target || !tile) return Finish(engine);
        if (board->IsRotating()) return;
        // A due interstitial waits for a break: the bot keeps its hands off
        // the screen a moment, as a player between moves would.
        if (const game::AdsManager* ads = game::AdsManager::Instance();
            ads && ads->IsInterAdWaitingForBreak() && _breakWaitFrames < kBreakWaitFrames) {
            ++_breakWaitFrames;
            return;
        }
        _breakWaitFrames = 0;
        _followHints = !board->IsTutorialComplete();
        if (_followHints) {
            const int step = board->CurrentTutorialCount();
            if (step == 2 || step == 4) {
                // A quest explanation: a touch on the board moves on.
                Submit(engine, engine::FingerPhase::Began, BoardPoint(engine));
                _phase = Phase::TapBoard;
                return;
            }
            const game::board::PlaceableIndicator* marked = board->TutorialIndicator();
            if (!marked) return;  // the next step has not pointed at a cell yet
            _choice = {marked->Cell(), 0.0f, 0};
        } else {
            // Now and then it takes its last placement back, as a player who
            // changed their mind would; otherwise it declines by moving on.
            if (_wantUndo) {
                _wantUndo = false;
                if (TakeUndo(engine, *board)) return;
            }
            // Game time: a slow machine or a paused game does not stretch the look.
            const double now = engine.Time().GameTime();
            if (_thinkUntil < 0) {
                // Drawn at either pace, so both paces draw the same offers from _paceRandom.
                const float look = _paceRandom.Range(kMinThinkSeconds, kMaxThinkSeconds);
                _thinkUntil = now + (_pace == BotPace::Fast ? 0.0 : _pace == BotPace::Slow ? 3.0 * look : look);
            }
            if (now < _thinkUntil) return;
            const engine::Screen& screen = engine.GetScreen();
            const CellScreenPoints points;
            const auto onScreen = [&screen, &points](const GridIndex& cell) {
                const auto p = points(cell);
                return p && p->x >= kScreenMargin && p->x <= static_cast<float>(screen.width) - kScreenMargin &&
                       p->y >= kScreenMargin && p->y <= static_cast<float>(screen.height) - kScreenMargin;
            };
            const auto choice = ChooseFor(_model, *board, *tile, _unreachable, _random, onScreen);
            // About one move in ten, and always when the tile fits nowhere,
            // it taps a cell nothing fits and takes the offer, while a video can play.
            const bool wantOffer = _paceRandom.Range(0, kOfferOneIn) == 0 || !choice;
            game::AdsManager* ads = game::AdsManager::Instance();
            if (wantOffer && _offerFailures < kMaxOfferFailures && ads && ads->IsRewardedVideoAvailable()) {
                if (const auto cell = ChooseOfferCell(*board)) {
                    _choice = {*cell, 0.0f, 0};
                    _approachFrames = 0;
                    _approachNearest = -1;
                    _offerFrames = 0;
                    _placedBefore = board->PlacedTileCount();
                    _phase = Phase::OfferApproach;
                    return;
                }
            }
            if (!choice) return Finish(engine);
            _choice = *choice;
        }
        _approachFrames = 0;
        _approachNearest = -1;
        _phase = Phase::Approach;
        [[fallthrough]];
    }
    case Phase::Approach: {
        if (!tile) return Finish(engine);
        const auto point = ScreenPointOf(_choice.cell);
        if (!point || ApproachTimedOut(engine, *point)) return GiveUpCell(engine);
        if (Approach(engine, *point)) _phase = Phase::Lift;
        return;
    }
    case Phase::Lift:  // the board picked while the finger was down
        Submit(engine, engine::FingerPhase::Ended, _fingerPosition);
        _phase = Phase::CheckPick;
        return;
    case Phase::CheckPick:
        _turns = 0;
        _phase = Phase::Turn;
        [[fallthrough]];
    case Phase::Turn:
        if (!tile) return Finish(engine);
        if (board->IsRotating()) return;
        // The tile must still lie on the cell, and the place button that
        // appeared with it must not cover it: the taps go on the tile.
        if (!board->HasLastIndicatorPosition ||
            game::board::GetGridIndexByWorldPosition(tile->transform().Position()) != _choice.cell ||
            engine::Canvas::IsPointerOverUI(_fingerPosition))
            return GiveUpCell(engine);
        if (_followHints ? IsShown(PlaceButtonArrow()) : SameYaw(game::board::ReadYaw(tile->transform()), _choice.yaw)) {
            _waitFrames = 0;
            _phase = Phase::Press;
            return;
        }
        if (_turns >= 6) return GiveUpCell(engine);
        // A tap on the tile itself: its cell is already chosen, so it only turns.
        Submit(engine, engine::FingerPhase::Began, _fingerPosition);
        _phase = Phase::TurnLift;
        return;
    case Phase::TurnLift:
        Submit(engine, engine::FingerPhase::Ended, _fingerPosition);
        ++_turns;
        _phase = Phase::Turn;
        return;
    case Phase::Press: {
        game::UIManager* ui = engine::FindObjectOfType<game::UIManager>();
        engine::UiButton* button = ui ? ui->placeTileButton.Get() : nullptr;
        engine::UiElement* element = button ? button->gameObject().GetComponent<engine::UiElement>() : nullptr;
        // Wait while it is hidden or still growing in.
        if (!element || !button->IsInteractable() || element->ScreenRect().Size().x < 1.0f) {
            if (++_waitFrames > kPlaceWaitFrames) GiveUpCell(engine);
            return;
        }
        const engine::Vec2 at = element->ScreenRect().Center();
        Submit(engine, engine::FingerPhase::Began, at);
        Submit(engine, engine::FingerPhase::Ended, at);
        _placedBefore = board->PlacedTileCount();
        _waitFrames = 0;
        _phase = Phase::WaitPlaced;
        return;
    }
    case Phase::WaitPlaced:
        if (board->PlacedTileCount() > _placedBefore) {
            _idleFrames = 0;
            _thinkUntil = -1;
            _unreachable.clear();
            _wantUndo = !_followHints && _undoRandom.Range(0, kUndoOneIn) == 0;
            _phase = Phase::Choose;
        } else if (++_waitFrames > kPlaceWaitFrames) {
            _phase = Phase::Turn;  // the press came during a turn: try again once it ends
        }
        return;
    case Phase::TapBoard:
        Submit(engine, engine::FingerPhase::Ended, _fingerPosition);
        _idleFrames = 0;
        _phase = Phase::Choose;
        return;
    case Phase::UndoVideo:
        // The video covers the screen (HandleAdvertisement watches it); a
        // finished one takes the placement back, anything else keeps it.
        if (board->PlacedTileCount() < _placedBefore) {
            _idleFrames = 0;
            _thinkUntil = -1;
            _unreachable.clear();
            _phase = Phase::Choose;
        } else if (++_waitFrames > kOfferWaitFrames) {
            _phase = Phase::Choose;
        }
        return;
    case Phase::OfferApproach:
    case Phase::OfferLift:
    case Phase::OfferPopup:
    case Phase::OfferVideo:
        return PlayOffer(engine, *board);
    case Phase::Done:
        return;
    }
}

bool Bot::TakeUndo(engine::Engine& engine, const game::board::TileManager& board) {
    game::UIManager* ui = engine::FindObjectOfType<game::UIManager>();
    if (!ui || !ui->IsUndoButtonShown() || !TapButton(engine, ui->undoButton.Get())) return false;
    _placedBefore = board.PlacedTileCount();
    _waitFrames = 0;
    _phase = Phase::UndoVideo;
    return true;
}

std::optional<GridIndex> Bot::ChooseOfferCell(const game::board::TileManager& board) {
    std::vector<GridIndex> onScreen, elsewhere;
    const engine::Screen& screen = engine::Engine::Current().GetScreen();
    // Every free cell is tested against the same camera and interface.
    const CellScreenPoints points;
    const PlayableArea playable(screen);
    for (const GridIndex& cell : FreeCells(board, _unreachable, false)) {
        const auto point = points(cell);
        (point && playable(*point) ? onScreen : elsewhere).push_back(cell);
    }
    const std::vector<GridIndex>& pool = onScreen.empty() ? elsewhere : onScreen;
    if (pool.empty()) return std::nullopt;
    return pool[static_cast<size_t>(_paceRandom.Range(0, static_cast<int>(pool.size())))];
}

void Bot::PlayOffer(engine::Engine& engine, game::board::TileManager& board) {
    auto* popup = engine.FindObjectOfType<game::board::TileOfferPopup>();
    const bool popupUp = popup && popup->IsOpen() && !popup->IsDestroyPending();
    auto giveUp = [&] {
        ++_offerFailures;
        _thinkUntil = -1;
        _phase = Phase::Choose;
    };
    switch (_phase) {
    case Phase::OfferApproach: {
        const auto point = ScreenPointOf(_choice.cell);
        if (!point || ApproachTimedOut(engine, *point)) return GiveUpCell(engine);
        if (Approach(engine, *point)) _phase = Phase::OfferLift;
        return;
    }
    case Phase::OfferLift:  // the touch ends where it began: a tap on the cell
        Submit(engine, engine::FingerPhase::Ended, _fingerPosition);
        _offerFrames = 0;
        _phase = Phase::OfferPopup;
        return;
    case Phase::OfferPopup: {
        if (!popupUp) {
            if (++_offerFrames > kOfferWaitFrames) GiveUpCell(engine);  // the tap opened nothing
            return;
        }
        if (popup->IsLoading) return;  // still growing in
        engine::UiButton* watch = popup->rewardedButton.Get();
        if (watch && watch->IsInteractable()) {
            Tap(engine, *watch);
            _offerFrames = 0;
            _phase = Phase::OfferVideo;
        } else if (++_offerFrames > kOfferWaitFrames && popup->extraCloseButton1) {
            Tap(engine, *popup->extraCloseButton1);  // no video to watch: no thanks
            giveUp();
        }
        return;
    }
    case Phase::OfferVideo:
        // The video covers the screen (HandleAdvertisement watches it); a
        // finished one places the tile, anything else leaves the board as it was.
        if (board.PlacedTileCount() > _placedBefore) {
            _offerFailures = 0;
            _idleFrames = 0;
            _thinkUntil = -1;
            _unreachable.clear();
            _phase = Phase::Choose;
        } else if (++_offerFrames > kOfferWaitFrames) {
            giveUp();
        }
        return;
    default:
        return;
    }
}

}  // namespace app
