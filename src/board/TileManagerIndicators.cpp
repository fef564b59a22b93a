// The board's free-cell markers, touch picking, placement feedback and the
// camera's pan bounds.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include "board/TileManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "board/CameraController.h"
#include "board/UIManager.h"

namespace game::board {
namespace {

// Keeps markers on the free cells around placed tiles and turns a touch on one of them into the
// cell of the tile in hand. A touch picks either while it is still held or when it lifts, and
// _touchPicked lets only one of the two through. The pick casts into the indicator layer, waits if
// the tile is turning, then moves the tile, settles its yaw and looks up its matches. Grid and
// marker map are keyed by the same cell index, so a cell's tile and its marker are found alike.
// The rest plays the feedback around a placed tile and widens the camera's bounds.
constexpr float kPickRadius = 0.1f;
constexpr float kPickDistance = 1000.0f;

}  // namespace

// ---- The ring of indicators -----------------------------------------------

void TileManager::CreateIndicators(const GridIndex& pos) {
    // Only the neighbours of pos are visited, so a marker on pos itself is not removed here.
    for (const GridIndex& offset : HexagonHelper::NeighboursOf(pos)) {
        const GridIndex n = pos + offset;
        PlaceableIndicator* indicator = IndicatorAt(n);
        if (TileAt(n)) {
            if (indicator) DestroyPlaceableIndicator(n);
        } else if (!indicator) {
            CreateIndicator(n);
        } else {
            // A hidden marker keeps its map entry, so it is switched on again instead of being
            // made twice.
            indicator->gameObject().SetActive(true);
        }
    }
}

// Does not test the cell itself: callers first make sure that it holds neither a tile nor a
// marker. A second marker would take over the map entry and leave the first one in the scene,
// unknown to the map.
void TileManager::CreateIndicator(const GridIndex& cell) {
    PlaceableIndicator* indicator = scene().InstantiateAs<PlaceableIndicator>(
        placeableIndicatorTemplate, GetWorldPositionByGridIndex(cell), engine::Quat(1, 0, 0, 0));
    if (!indicator) return;
    indicator->Construct(cell.x, cell.y);
    indicator->Listen(*this);
    _placeableIndicatorPosDict[cell] = indicator;
    CheckIndicatorNeighbours(*indicator);
}

// Passes the grid lookup to the marker, which asks for the cells it needs and gets null for a free
// one.
void TileManager::CheckIndicatorNeighbours(PlaceableIndicator& placeableIndicator) {
    placeableIndicator.RecordPlacedNeighbours([this](const GridIndex& c) { return TileAt(c); });
}

void TileManager::ShowAllIndicators() {
    for (auto& [cell, indicator] : _placeableIndicatorPosDict)
        if (indicator) indicator->gameObject().SetActive(true);
}

// Hiding leaves the marker in the map, so showing it later brings back the same object;
// DestroyPlaceableIndicator is the one that forgets it.
void TileManager::HidePlaceableIndicator(const GridIndex& pos) {
    if (PlaceableIndicator* indicator = IndicatorAt(pos)) indicator->gameObject().SetActive(false);
}

void TileManager::ShowPlaceableIndicator(const GridIndex& pos) {
    if (PlaceableIndicator* indicator = IndicatorAt(pos)) {
        indicator->gameObject().SetActive(true);
        return;
    }
    CreatePlaceableIndicator(pos);
}

// Made like the ring's own indicators (with its cell, listening and fitted),
// so that picking it places the tile on that cell; never over a placed tile.
void TileManager::CreatePlaceableIndicator(const GridIndex& pos) {
    if (TileAt(pos)) {
        engine::Log::Warning("No indicator on the occupied cell (" + std::to_string(pos.x) + ", " +
                             std::to_string(pos.y) + ")");
        return;
    }
    if (IndicatorAt(pos)) return;
    CreateIndicator(pos);
}

void TileManager::DestroyPlaceableIndicator(const GridIndex& cell) {
    auto it = _placeableIndicatorPosDict.find(cell);
    if (it == _placeableIndicatorPosDict.end()) return;
    if (PlaceableIndicator* indicator = it->second.Get()) {
        // Unsubscribed and switched off before it is destroyed, so it no longer answers to the
        // board even if the object lingers a while.
        indicator->StopListening();
        indicator->gameObject().SetActive(false);
        engine::Destroy(indicator->gameObject());
    }
    // The entry goes even when its object is already gone, which frees the cell for a new marker.
    _placeableIndicatorPosDict.erase(it);
}

// ---- Touch picking ----------------------------------------------------------

void TileManager::CheckTouchPos() {
    // A second finger spoils the touch for good: lifting it again does not clear the flag, so the
    // remaining finger cannot pick.
    if (_touchDown && _inputManager && (_inputManager->HasDoubleTouch() ||
                                        engine::Engine::Current().Input().ActiveFingers().size() > 1))
        _touchIsGesture = true;
    // Tested before _touchDown, so the tile in hand is also hidden while the view slides with no
    // finger on the board.
    if (_cameraController && _cameraController->IsSliding()) {
        _touchIsGesture = true;
        HideHexHolo();
        HideCurrentTile();
        return;
    }
    if (!_touchDown) return;
    if (!_isTutorialComplete && (_currentTutorialCount == 2 || _currentTutorialCount == 4)) {
        // The touch that closes a tutorial text only moves the tutorial on.
        const std::int32_t next = _currentTutorialCount + 1;
        // Counted up before SetTutorial runs: 2 becomes 3 and 4 becomes 5, neither of which waits
        // for a touch.
        _currentTutorialCount = next;
        if (_uiManager) _uiManager->HideQuestTutorialBG();
        SetTutorial(next);
        return;
    }
    PickWhileHeld();
}

// Picks for a finger that rests on a marker: held for at least the longest tap time, moved no
// farther than a tap may, and still over the marker it went down on. Setting _touchPicked makes
// the later release return at once.
void TileManager::PickWhileHeld() {
    if (_touchPicked || _touchIsGesture) return;
    if (engine::Engine::Current().Time().GameTime() - _touchStartTime < engine::Input::kTapMaxDuration) return;
    if (_touchTravel > engine::Input::TapTravelPixels(engine::Engine::Current().GetScreen())) return;
    engine::GameObject* under = IndicatorObjectAt(_touchPosition);
    // The null test is needed: a touch that began beside every marker and is still beside them
    // would otherwise compare null with null and count as a match.
    if (!under || under != _touchStartIndicator.Get()) return;
    _touchPicked = true;
    PickIndicatorAt(_touchPosition);
}

engine::GameObject* TileManager::IndicatorObjectAt(const engine::Vec2& screenPosition) const {
    if (!_camera) return nullptr;
    const engine::Ray ray = _camera->ScreenPointToRay(screenPosition);
    // A thin sphere instead of a bare ray, so a touch that passes within 0.1 units of a marker's
    // collider still hits it.
    const auto hit = engine::Physics::SphereCast(ray, kPickRadius, kPickDistance, indicatorLayer);
    return hit && hit->collider ? &hit->collider->gameObject() : nullptr;
}

void TileManager::PickOnRelease(const engine::Vec2& screenPosition) {
    if (!_touchDown || _touchPicked) return;
    // Set before the tests below, so a refused release also uses up the touch.
    _touchPicked = true;
    if (!_isTutorialComplete && (_currentTutorialCount == 2 || _currentTutorialCount == 4)) return;
    if (_cameraController && _cameraController->IsSliding()) _touchIsGesture = true;
    // The lift may lie farther out than the last recorded move. With 4 pixels recorded and a lift
    // 30 pixels from the start, 30 counts.
    const float travel = std::max(_touchTravel, glm::distance(screenPosition, _touchStartPosition));
    if (_touchIsGesture || travel > engine::Input::TapTravelPixels(engine::Engine::Current().GetScreen())) return;
    engine::GameObject* under = IndicatorObjectAt(screenPosition);
    if (!under || under != _touchStartIndicator.Get()) return;
    PickIndicatorAt(screenPosition);
}

void TileManager::PickIndicatorAt(const engine::Vec2& screenPosition) {
    if (!_currentTile || !_camera) return;
    const engine::Ray ray = _camera->ScreenPointToRay(screenPosition);
    const auto hit = engine::Physics::SphereCast(ray, kPickRadius, kPickDistance, indicatorLayer);
    if (!hit || !hit->collider) return;
    engine::GameObject& hitObject = hit->collider->gameObject();
    if (_rotateTween.IsActive()) {
        // The turn's end re-keys the elements and records the matches of the
        // yaw it reaches: a pick now would be overwritten by it. The pick is
        // made once the turn has ended.
        _pickAfterTurn = &hitObject;
        return;
    }
    PickIndicatorObject(hitObject);
}

void TileManager::PickIndicatorObject(engine::GameObject& hitObject) {
    if (!_currentTile) return;
    HideLastPlacedMarker();
    // The same marker again keeps cell, yaw and matches, and only brings back a tile that a pan
    // may have hidden.
    if (_chosenIndicatorObject == &hitObject) {
        HasLastIndicatorPosition = true;
        ShowCurrentTile();
        CheckTutorialPick(false);
        return;
    }
    SelectIndicatorObject(hitObject);
}

// Needs a tile in hand, which PickIndicatorObject has checked. The order matters: the old cell's
// matches are dropped before the tile moves, and the new ones are looked up once position and yaw
// are final.
void TileManager::SelectIndicatorObject(engine::GameObject& hitObject) {
    Tile* tile = _currentTile.Get();
    DropUndo();  // the player has moved on
    if (_uiManager) _uiManager->ShowPlaceButton();
    ClearCurrentTileNeighbourRelations();
    HasLastIndicatorPosition = true;
    HasSwitchedIndicators = true;
    _chosenIndicatorObject = &hitObject;
    brenvo_core::PlaySfxOrLog(_audioManager.Get(), brenvo_core::AudioClipHelper::ChangePlaceSFX);
    const engine::Vec3 p = hitObject.transform().Position();
    if (PlaceableIndicator* indicator = IndicatorAt(GetGridIndexByWorldPosition(p))) {
        _currentPlaceableIndicator = indicator;
    } else {
        engine::Log::Error("Indicator doesn't found in the dictionary: " + hitObject.Name());
    }
    ShowCurrentTile();
    ShowHexHolo(p);
    tile->transform().SetPosition(p);
    _currentRotateIndex = 0;

    if (PlaceableIndicator* indicator = _currentPlaceableIndicator.Get()) {
        indicator->CalculateRotationsForCurrentTile(this, tile);
        const std::vector<float>& yaws = indicator->availableRotationsForCurrentTile;
        const float yaw = ReadYaw(tile->transform());
        const auto kept = std::find(yaws.begin(), yaws.end(), yaw);
        // With allowed yaws 0, 60 and 180, a tile at 60 keeps its yaw and the index becomes 1; a
        // tile at 120 is snapped to 0 and the index stays 0. A disabled marker or an empty list
        // leaves the yaw alone.
        if (!indicator->IsIndicatorHasDisabled() && !yaws.empty()) {
            if (kept == yaws.end()) {
                // Yaws are compared as stored: a tile reading 300 on a cell
                // that lists -60 is snapped to the first allowed yaw.
                const engine::Vec3 snapped{0.0f, yaws.front(), 0.0f};
                tile->transform().SetEulerAngles(snapped);
                if (Tile* ordered = _currentOrderedTile.Get()) ordered->transform().SetEulerAngles(snapped);
                // Must follow the new yaw and precede the neighbour check, which would otherwise
                // compare edges as they lay before the snap.
                tile->SetElementsAfterRotate();
                _disableRotate = false;
            } else {
                // The next turn goes to the yaw after the one the tile shows,
                // so no tap re-applies the yaw it already has.
                _currentRotateIndex = static_cast<std::int32_t>(kept - yaws.begin());
            }
        }
    }
    tile->SetColor();
    CheckCurrentTileNeighbours(*tile);
    CheckTutorialPick(true);
}

void TileManager::ShowHexHolo(const engine::Vec3& pos) {
    if (engine::GameObject* holo = hexHolo.Get()) {
        holo->transform().SetPosition(pos);
        holo->SetActive(true);
    }
}

void TileManager::ShowLastPlacedMarker(const engine::Vec3& pos) {
    if (engine::GameObject* marker = lastPlacedMarker.Get()) {
        // Laid at height 0 whatever the height of pos.
        marker->transform().SetPosition({pos.x, 0.0f, pos.z});
        marker->SetActive(true);
    }
}

void TileManager::HideLastPlacedMarker() {
    if (engine::GameObject* marker = lastPlacedMarker.Get(); marker && marker->ActiveSelf()) marker->SetActive(false);
}

void TileManager::HideHexHolo() {
    // Called on every frame of a slide, so the active test limits the switch to the first of them.
    if (engine::GameObject* holo = hexHolo.Get(); holo && holo->ActiveSelf()) holo->SetActive(false);
}

// ---- Placement feedback -----------------------------------------------------

void TileManager::PlayPlacementAnimation() {
    // Works on the tile in hand, so it has to run before the next tile takes that place.
    Tile* tile = _currentTile.Get();
    if (!tile) return;
    tile->PlayCurrentAnimation();

    const engine::Vec3 position = tile->transform().Position();
    const GridIndex placed = GetGridIndexByWorldPosition(position);
    std::string tileIndex;
    std::vector<GridIndex> closeCells;
    for (const GridIndex& offset : HexagonHelper::NeighboursOf(placed)) {
        const GridIndex n = placed + offset;
        Tile* neighbour = TileAt(n);
        // One character per neighbour, in the order of NeighboursOf: tiles on just the first and
        // fourth of six cells give 100100. Free cells must add their 0 too, or later characters
        // would shift to the wrong edge.
        tileIndex += neighbour ? '1' : '0';
        if (!neighbour) continue;
        closeCells.push_back(n);
        neighbour->PlayTileCloseUpAnimation();
    }
    PlayTilePlacementParticle(position, tileIndex);

    // The ring beyond bounces a moment later; a tile next to several close
    // tiles is asked once per close tile, and its running tween skips the rest.
    for (const GridIndex& close : closeCells) {
        for (const GridIndex& offset : HexagonHelper::NeighboursOf(close)) {
            const GridIndex far = close + offset;
            // Neighbours of a close cell include the placed cell and other close cells, which have
            // their own animation already.
            if (far == placed || std::find(closeCells.begin(), closeCells.end(), far) != closeCells.end()) continue;
            if (Tile* farTile = TileAt(far)) farTile->PlayTileFarUpAnimation();
        }
    }
}

void TileManager::PlayTilePlacementParticle(const engine::Vec3& playPos, const std::string& tileIndex) {
    if (PlaceParticleConfigurator* fx = tilePlacementFx.Get()) fx->SetParticleWalls(tileIndex, playPos);
}

// ---- Camera bounds ----------------------------------------------------------

void TileManager::SetCameraBounds(const engine::Vec3& placedTilePos) {
    CameraController* camera = _cameraController.Get();
    if (!camera) return;
    const engine::Vec3& p = placedTilePos;
    // A tile at x 5 needs bounds of 2 and 8; a positive bound already at 12 stays there.
    camera->NegativeXBound = std::min(camera->NegativeXBound, p.x - 3.0f);
    camera->PositiveXBound = std::max(camera->PositiveXBound, p.x + 3.0f);
    camera->NegativeZBound = std::min(camera->NegativeZBound, -(std::abs(p.z) + 10.0f));
    camera->PositiveZBound = std::max(camera->PositiveZBound, p.z - 4.0f);
    camera->KeepInView(p);  // the new free cells around it come into view
}

}  // namespace game::board
