/*
 * Decides when an interstitial may open in the game scene. The component hands itself to the ads
 * manager in Start, takes the board's placed-tile count as a baseline once the board has started,
 * and reports a break only when that count has grown and WhyNoInterAdBreak finds nothing in the
 * way. An opened interstitial resets the baseline to the current count.
 */
#include "content/InterAdBreaks.h"

#include "board/FloatingScoreLabel.h"
#include "board/TileManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "board/CameraController.h"
#include "board/UIManager.h"
#include "monetization/AdsManager.h"
#include "monetization/LocalStoreReview.h"
#include "framework/PopupManager.h"

namespace content {
namespace {

bool Open(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
// The quest-complete card stays active once it has shrunk away.
bool Seen(const engine::Ref<engine::GameObject>& object) {
    // Being active is not enough here, so the x scale decides: at 0.01 or less the card counts as
    // gone and no longer holds a break back.
    return Open(object) && object->transform().LocalScale().x > 0.01f;
}

// Null until the board has started, so callers don't take a tile count from a board that is still
// being set up.
game::board::TileManager* Board() {
    game::board::TileManager* board = engine::FindObjectOfType<game::board::TileManager>();
    return board && board->HasStarted() ? board : nullptr;
}

}  // namespace

const char* WhyNoInterAdBreak() {
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.Input().ActiveFingers().empty()) return "a finger is down";
    const game::board::TileManager* board = Board();
    if (!board) return "no board";
    if (board->IsRotating() || board->HasLastIndicatorPosition) return "a move is under way";
    if (board->IsOfferOpen()) return "the tile offer is open";
    if (engine.FindObjectOfType<game::board::FloatingScoreLabel>()) return "a score label shows";
    if (const auto* camera = engine.FindObjectOfType<game::CameraController>(); camera && camera->IsSliding())
        return "the camera moves";
    // A missing UI manager or popup manager holds nothing back, unlike a missing board.
    if (const auto* ui = engine.FindObjectOfType<game::UIManager>()) {
        if (Open(ui->settings)) return "the settings panel is open";
        if (Open(ui->replayPanel)) return "the restart confirmation is open";
        if (Open(ui->gameEndUI)) return "the game-end panel is open";
        if (Seen(ui->questCompleted) || Open(ui->plusTileObj)) return "a quest celebration shows";
        if (Open(ui->questTutorialObj) || Open(ui->tutorialTextObject)) return "a tutorial hint shows";
    }
    if (const auto* popups = brenvo_core::PopupManager::Instance(); popups && popups->AnyPopupOpen())
        return "a popup is open";
    if (engine.FindObjectOfType<sdk::ReviewCard>()) return "the review card is open";
    return nullptr;
}

void InterAdBreaks::Start() {
    if (game::AdsManager* ads = game::AdsManager::Instance()) {
        ads->SetInterAdBreak(this);
        _registered = true;
    }
}

void InterAdBreaks::OnDestroy() {
    // Start handed over a pointer to this component, and the ads manager stays across scene loads,
    // so the pointer has to be withdrawn before the component goes.
    if (game::AdsManager* ads = game::AdsManager::Instance(); ads && _registered) ads->ClearInterAdBreak(this);
    _registered = false;
}

void InterAdBreaks::Update() {
    // Taken once; after that only OnInterAdOpened moves it. If the board starts with 12 tiles, a
    // count of 12 gives no break, 13 can, and an interstitial opened at 13 makes the next one wait
    // for 14.
    if (_placementsAtLastAd) return;
    if (const game::board::TileManager* board = Board()) _placementsAtLastAd = board->PlacedTileCount();
}

bool InterAdBreaks::IsInterAdBreak() const {
    const game::board::TileManager* board = Board();
    // A placement after the last interstitial, or after the scene started.
    if (!board || !_placementsAtLastAd || board->PlacedTileCount() <= *_placementsAtLastAd) return false;
    return WhyNoInterAdBreak() == nullptr;
}

void InterAdBreaks::OnInterAdOpened() {
    if (const game::board::TileManager* board = Board()) _placementsAtLastAd = board->PlacedTileCount();
}

}  // namespace content
