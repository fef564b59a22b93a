// The tile offer on the board: a tap on a cell the tile in hand cannot take
// opens the offer popup with a tile made to fit that cell; the offer's video
// places it there, outside the queue.
#include "board/TileManager.h"
#include "board/TileOfferPopup.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/InputManager.h"
#include "board/UIManager.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/PublisherEvents.h"
#include "framework/PopupManager.h"

namespace game::board {
namespace {

constexpr float kPickRadius = 0.1f;
constexpr float kPickDistance = 1000.0f;
// Times the shrink, the wait for the replacement and its growth, so a full refresh takes 0.25 +
// 0.25 = 0.5 seconds.
constexpr float kRefreshSeconds = 0.25f;

void StartInterAdTimer() {
    if (AdsManager* ads = AdsManager::Instance()) ads->StartInterAdTimer();
}

}  // namespace

bool TileManager::IsOfferOpen() const { return static_cast<bool>(_tileOfferPopup); }

void TileManager::CheckErrorTile(const void* /*sender*/, const brenvo_core::TouchEventArgs& touch) {
    if (!_camera || _tileOfferPopup) return;
    if (_inputManager && _inputManager->IsRaycastHittingUIObject(touch.Position)) return;
    const engine::Ray ray = _camera->ScreenPointToRay(touch.Position);
    const auto hit = engine::Physics::SphereCast(ray, kPickRadius, kPickDistance, notPlaceableLayer);
    if (!hit || !hit->collider) return;
    PlaceableIndicator* indicator = IndicatorAt(GetGridIndexByWorldPosition(hit->collider->transform().Position()));
    if (!indicator || !indicator->IsIndicatorHasDisabled()) return;
    brenvo_core::PopupManager* popups = brenvo_core::PopupManager::Instance();
    if (!popups) return;
    DropUndo();
    popUpIndicator = indicator;
    indicator->SetPlaceableComponentTypes();
    brenvo_core::PopupBase* opened = popups->OpenTileOfferPopup();
    _tileOfferPopup = opened ? opened->GetComponent<TileOfferPopup>() : nullptr;
    if (AdsManager* ads = AdsManager::Instance()) ads->StopInterAdTimer();
    if (HasLastIndicatorPosition && _uiManager) _uiManager->HidePlaceButton();
}

void TileManager::SetPopUpTile() {
    if (engine::Camera* camera = rwCamera.Get()) camera->gameObject().SetActive(true);
    DestroyPopUpPreview();
    PlaceableIndicator* indicator = popUpIndicator.Get();
    if (!indicator) return;
    _cameraTile = &CreateFixedTile(indicator->TileComponentTypes());
}

// The scene holds the new tile and the caller must keep the reference: SetPopUpTile and
// CreateNewPopUpTile store it in _cameraTile, from which DestroyPopUpPreview removes it.
Tile& TileManager::CreateFixedTile(const TileComponentTypes& types) {
    engine::Transform* target = TileOrderHolder() ? TileOrderHolder()->RwTarget() : nullptr;
    Tile* tile = scene().Instantiate(tileTemplate, target).GetComponent<Tile>();
    // Exactly these kinds, side by side: a random tile's road and river
    // tidying would turn the offer into one that no longer fits.
    tile->ConstructWithFixedValue(types);
    tile->transform().SetLocalPosition(engine::Vec3(0.0f));
    tile->SetColor();
    return *tile;
}

void TileManager::CreateNewPopUpTile() {
    DestroyPopUpPreview();
    PlaceableIndicator* indicator = popUpIndicator.Get();
    if (!indicator) return;
    // Draws the kinds anew before the tile is built; without this call the refresh would show the
    // same tile again.
    indicator->SetPlaceableComponentTypes();
    Tile& tile = CreateFixedTile(indicator->TileComponentTypes());
    tile.transform().SetLocalScale(engine::Vec3(0.0f));
    engine::Engine::Current().Tweens().Scale(tile.transform(), 1.0f, kRefreshSeconds);
    _cameraTile = &tile;
}

void TileManager::Refresh() {
    if (Tile* preview = _cameraTile.Get()) engine::Engine::Current().Tweens().Scale(preview->transform(), 0.0f, kRefreshSeconds);
    // Waits until the old preview has shrunk. The name must match the one in DestroyPopUpPreview,
    // which cancels a pending refresh when the offer ends within those 0.25 seconds.
    Invoke("CreateNewPopUpTile", kRefreshSeconds, [this] { CreateNewPopUpTile(); });
}

void TileManager::CompletePopUpTile() {
    if (engine::Camera* camera = rwCamera.Get()) camera->gameObject().SetActive(false);
    _tileOfferPopup.Reset();
    Tile* preview = _cameraTile.Get();
    PlaceableIndicator* indicator = popUpIndicator.Get();
    // The offer is over already (closed, answered before) or its cell was filled meanwhile.
    if (!preview || !indicator || TileAt(indicator->Cell())) {
        DestroyPopUpPreview();
        StartInterAdTimer();
        return;
    }
    Tile* tile = scene().Instantiate(tileTemplate).GetComponent<Tile>();
    tile->ConstructWithCopy(*preview);
    tile->transform().SetEulerAngles(engine::Vec3(0.0f));
    _popUpTile = tile;
    PlaceTile(*indicator, *tile);
    // The tile in hand was put away for the offer, and the board around the
    // cell it lay on may have changed: the next touch on any cell, that one
    // too, picks it anew (turns, matches and the place button).
    ClearCurrentTileNeighbourRelations();
    _chosenIndicatorObject.Reset();
    HasLastIndicatorPosition = false;
    HideHexHolo();
    if (Tile* current = _currentTile.Get()) OnNewTile.Raise(this, current);
    tile->SetColor();
    SetCameraBounds(tile->transform().Position());
    ShowLastPlacedMarker(tile->transform().Position());
    brenvo_core::PublisherEvents::BrenvoEvent(EventKeys::TileOfferRewardedClaimed);
    DestroyPopUpPreview();
    popUpIndicator.Reset();
    StartInterAdTimer();
    SaveBoardIfChanged();
}

void TileManager::FailPopUpTile() {
    if (engine::Camera* camera = rwCamera.Get()) camera->gameObject().SetActive(false);
    _tileOfferPopup.Reset();
    // Read before DestroyPopUpPreview clears _cameraTile; afterwards it would be null in any case,
    // and the event, timer and button would be skipped.
    const bool open = _cameraTile.Get() != nullptr;
    DestroyPopUpPreview();
    if (!open) return;  // this offer was answered already
    brenvo_core::PublisherEvents::BrenvoEvent(EventKeys::TileOfferFailedOrSkipped);
    StartInterAdTimer();
    if (HasLastIndicatorPosition && _uiManager) _uiManager->ShowPlaceButton();
}

// Unlike a failed video, closing sends no event, and it clears popUpIndicator so that a later
// CompletePopUpTile finds nothing to place.
void TileManager::ClosePopUpTile() {
    if (engine::Camera* camera = rwCamera.Get()) camera->gameObject().SetActive(false);
    _tileOfferPopup.Reset();
    DestroyPopUpPreview();
    popUpIndicator.Reset();
    StartInterAdTimer();
    if (HasLastIndicatorPosition && _uiManager) _uiManager->ShowPlaceButton();
}

void TileManager::DestroyPopUpPreview() {
    // Has to go with the removal of the preview: a refresh still waiting would otherwise create a
    // tile for an offer that has ended.
    CancelInvoke("CreateNewPopUpTile");
    if (Tile* preview = _cameraTile.Get()) engine::Destroy(preview->gameObject());
    _cameraTile.Reset();
}

}  // namespace game::board
