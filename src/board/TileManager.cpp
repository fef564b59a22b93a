#include "board/TileManager.h"

#include "board/TileOfferPopup.h"

#include <algorithm>

#include "board/ElementNetwork.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/AudioClipHelper.h"
#include "framework/AudioManager.h"
#include "board/CameraController.h"
#include "board/GameManager.h"
#include "framework/HapticManager.h"
#include "framework/InputManager.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"
#include "monetization/RemoteSettings.h"

namespace game::board {

// These getters read the remote values at each call, but the spawn weights go into the tile
// generator in Awake, so a later change does not reach it.
std::int32_t TileManager::StandardStartTileCount() { return RemoteSettings::StandardStartTileCount.Get(); }
std::int32_t TileManager::TutorialStartTileCount() { return RemoteSettings::TutorialStartTileCount.Get(); }
std::int32_t TileManager::ShowTutorialVariant() { return RemoteSettings::ShowTutorialVariant.Get(); }
bool TileManager::EnableTutorialAdTimer() { return RemoteSettings::EnableTutorialAdTimer.Get(); }
std::int32_t TileManager::FarmCount() { return RemoteSettings::FarmCount.Get(); }
std::int32_t TileManager::ForestCount() { return RemoteSettings::ForestCount.Get(); }
std::int32_t TileManager::CityCount() { return RemoteSettings::CityCount.Get(); }
std::int32_t TileManager::RoadCount() { return RemoteSettings::RoadCount.Get(); }
std::int32_t TileManager::RiverCount() { return RemoteSettings::RiverCount.Get(); }

// The generator must exist before Start, which creates tiles and uses it without a check.
void TileManager::Awake() {
    _camera = engine::Camera::Main();
    // Roads and rivers are left out of the sum on purpose: weights of 0, 0, 0, 5, 5 still take the
    // fallback, which replaces all five so that the mix stays coherent.
    if (FarmCount() + ForestCount() + CityCount() > 0) {
        _tileGeneration.emplace(FarmCount(), ForestCount(), CityCount(), RoadCount(), RiverCount());
    } else {
        // Tiles of roads, rivers and empty edges only fit almost nowhere: the
        // queue would be all offers. Fall back to the built-in weights.
        engine::Log::Warning("remote spawn weights leave no farm, forest or city; using the built-in weights");
        _tileGeneration.emplace(RemoteSettings::FarmCount.defaultValue, RemoteSettings::ForestCount.defaultValue,
                                RemoteSettings::CityCount.defaultValue, RemoteSettings::RoadCount.defaultValue,
                                RemoteSettings::RiverCount.defaultValue);
    }
}

void TileManager::Start() {
    using brenvo_core::Singleton;
    _starting = true;
    _uiManager = Singleton::Get<UIManager>();
    _inputManager = Singleton::Get<brenvo_core::InputManager>();
    _cameraController = Singleton::Get<CameraController>();
    _hapticManager = Singleton::Get<brenvo_core::HapticManager>();
    _audioManager = Singleton::Get<brenvo_core::AudioManager>();
    _gameManager = Singleton::Get<GameManager>();
    if (!_gameManager) {
        engine::Log::Error("Game Manager is Empty");
        return;
    }

    const ActiveSaveData& save = _gameManager->ActiveSaveData();
    _isTutorialComplete = save.isTutorialComplete || completeTutorial;
    if (_isTutorialComplete) {
        CreateStartTile();
    } else {
        CreatePlacedTutorialTiles();
    }
    if (!_isTutorialComplete) {
        // A first game: the saved board, if any, belongs to no finished tutorial.
        CreateTutorialTiles(TutorialStartTileCount());
    } else if (!save.placedTileDataList.empty()) {
        LoadSavedTiles(save);
        LoadQuestsFromSave();  // after the tiles, so re-placing them makes no progress
    } else {
        CreateOrderedTiles(StandardStartTileCount(), true);
    }
    SetCurrentTile(false);

    if (_inputManager) {
        _tapHandler = _inputManager->OnTap.Add([this](const void* sender, const brenvo_core::TouchEventArgs& touch) {
            PickOnRelease(touch.Position);
            if (_touchDown && _touchIsGesture) return;  // it panned the view: a pan, not a tap
            RotateCurrentTile(sender, touch);
        });
        _offerTapHandler = _inputManager->OnTap.Add(
            [this](const void* sender, const brenvo_core::TouchEventArgs& touch) { CheckErrorTile(sender, touch); });
        _startTouchHandler = _inputManager->OnStartTouch.Add(
            [this](const void*, const brenvo_core::TouchEventArgs& touch) {
                _touchDown = true;
                _touchPosition = _touchStartPosition = touch.Position;
                _touchTravel = 0;
                _touchIsGesture = false;
                _touchPicked = false;
                _touchStartTime = engine::Engine::Current().Time().GameTime();
                _touchStartIndicator = IndicatorObjectAt(touch.Position);
            });
        _performTouchHandler = _inputManager->OnPerformingTouch.Add(
            [this](const void*, const brenvo_core::TouchEventArgs& touch) {
                _touchPosition = touch.Position;
                _touchTravel = std::max(_touchTravel, glm::distance(touch.Position, _touchStartPosition));
            });
        _endTouchHandler = _inputManager->OnEndTouch.Add([this](const void*, const brenvo_core::TouchEventArgs& touch) {
            PickOnRelease(touch.Position);
            _touchDown = false;
            HasSwitchedIndicators = false;
        });
    }
    if (board::TileOrderHolder* holder = TileOrderHolder()) holder->SetUICount();
    if (_uiManager) {
        _placeButtonHandler = _uiManager->OnPlaceButtonClicked.Add(
            [this](const void* sender, const engine::EventArgs& args) { PlaceCurrentTile(sender, args); });
        _undoButtonHandler = _uiManager->OnUndoButtonClicked.Add(
            [this](const void*, const engine::EventArgs&) { RequestUndoPlacement(); });
    }
    if (_isTutorialComplete) {
        if (_uiManager) _uiManager->ShowReplayButton();
        _canRotate = true;
        _canPlace = true;
    } else {
        if (_uiManager) _uiManager->HideReplayButton();
        SetTutorial(0);
    }
    if (_uiManager) _uiManager->HidePlaceButton();
    _starting = false;
}

void TileManager::OnDestroy() {
    if (brenvo_core::InputManager* input = _inputManager.Get()) {
        input->OnTap.Remove(_tapHandler);
        input->OnTap.Remove(_offerTapHandler);
        input->OnStartTouch.Remove(_startTouchHandler);
        input->OnPerformingTouch.Remove(_performTouchHandler);
        input->OnEndTouch.Remove(_endTouchHandler);
    }
    if (UIManager* ui = _uiManager.Get()) {
        ui->OnPlaceButtonClicked.Remove(_placeButtonHandler);
        ui->OnUndoButtonClicked.Remove(_undoButtonHandler);
    }
}

void TileManager::Update() {
    if (_cameraController && _cameraController->IsSliding()) {
        _cameraWasSliding = true;
    } else if (_cameraWasSliding) {
        // Runs once, in the first frame after a slide ends, and not in every frame without a
        // slide.
        ShowCurrentTile();
        _cameraWasSliding = false;
    }
    CheckTouchPos();
}

void TileManager::LateUpdate() { SaveBoardIfChanged(); }

void TileManager::SaveBoardIfChanged() {
    if (!_isTutorialComplete || !_gameManager) return;
    const BoardSaveState now = CurrentSaveState();
    // The first frame only notes what the game started with: it was just loaded or made.
    if (!_lastSavedState) _lastSavedState = now;
    else if (now != *_lastSavedState) SaveBoard(true);
}

// Three numbers stand for the whole board, which keeps the check cheap enough for every frame.
// Anything else that should trigger a save by itself has to be added to this state; turning the
// tile in hand, for one, changes none of them.
TileManager::BoardSaveState TileManager::CurrentSaveState() const {
    BoardSaveState state;
    state.placed = _tileGridDict.size();
    if (const board::TileOrderHolder* holder = TileOrderHolder()) state.queued = holder->OrderedTiles.size();
    if (auto* score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>()) state.score = score->GameScore();
    return state;
}

void TileManager::OnApplicationFocus(bool hasFocus) {
    // Only losing focus saves; coming back has nothing new to write.
    if (!hasFocus) SaveBoard();
}

void TileManager::OnApplicationQuit() { SaveBoard(); }

Tile* TileManager::TileAt(const GridIndex& cell) const {
    auto it = _tileGridDict.find(cell);
    // Null means either that the cell was never filled or that its tile no longer exists, so
    // callers need only one check.
    return it == _tileGridDict.end() ? nullptr : it->second.Get();
}

PlaceableIndicator* TileManager::IndicatorAt(const GridIndex& cell) const {
    auto it = _placeableIndicatorPosDict.find(cell);
    return it == _placeableIndicatorPosDict.end() ? nullptr : it->second.Get();
}

// Follows _placementOrder and not the map, so the save lists tiles as they were laid and a restore
// repeats that order. The start tile is among them, which is why LoadSavedTiles skips cell (0, 0).
std::vector<Tile*> TileManager::PlacedTiles() const {
    std::vector<Tile*> tiles;
    for (const GridIndex& cell : _placementOrder)
        if (Tile* tile = TileAt(cell)) tiles.push_back(tile);
    return tiles;
}

// ---- Creating tiles -------------------------------------------------------

Tile& TileManager::CreateTile(const engine::Vec3& position, const TileComponentTypes& types) {
    Tile* tile = scene().InstantiateAs<Tile>(tileTemplate, position, engine::Quat(1, 0, 0, 0));
    tile->ConstructTile(types);
    return *tile;
}

Tile& TileManager::CreateTile(bool disableRoadAndWater) {
    TileComponentTypes types{};
    // Both zeros are the running road and water counts, which begin anew with each tile.
    _tileGeneration->SetTileComponentTypesForTile(0, types, 0, disableRoadAndWater);
    Tile* tile = scene().Instantiate(tileTemplate, TileOrderHolder() ? TileOrderHolder()->InitialTarget() : nullptr)
                     .GetComponent<Tile>();
    tile->ConstructTile(types);
    return *tile;
}

// Puts a tile with six Empty edges on (0, 0), so it matches nothing itself and only offers cells
// to build on. It must be recorded before CheckPlacedTileNeighbours, which looks it up by cell.
void TileManager::CreateStartTile() {
    TileComponentTypes empty{};
    empty.fill(TileComponentType::Empty);
    Tile& tile = CreateTile(GetWorldPositionByGridIndex({0, 0}), empty);
    tile.SetTilePlaceValues(0, 0, false);
    RecordPlacedTile({0, 0}, tile);
    CheckPlacedTileNeighbours(0, 0);
    CreateIndicators({0, 0});
    SetCameraBounds(tile.transform().Position());
    if (_uiManager) _uiManager->HidePlaceButton();
}

void TileManager::CreateOrderedTiles(int count, bool disableFirstTenRoadAndWater) {
    board::TileOrderHolder* holder = TileOrderHolder();
    if (!holder) return;
    // Despite the parameter's name, the limit is TilesWithoutRoadAndWater: with a limit of 10 and
    // a count of 30, tiles 0 to 9 have no roads or water and the other 20 may.
    for (int i = 0; i < count; ++i)
        holder->AddOrderedTile(CreateTile(disableFirstTenRoadAndWater && i < TilesWithoutRoadAndWater));
}

// For tiles added later: roads and rivers are allowed from the first one on.
void TileManager::CreateOrderedTiles(int count) {
    board::TileOrderHolder* holder = TileOrderHolder();
    if (!holder) return;
    for (int i = 0; i < count; ++i) holder->AddOrderedTile(CreateTile(false), false);
}

// ---- The current tile -----------------------------------------------------

void TileManager::SetCurrentTile(bool canCreateQuest) {
    MakeCopyOfAvailableOrderedTile();
    // With the queue empty and the last tile placed there is no tile in hand, and then no quest is
    // made either.
    if (canCreateQuest && Quests().size() < static_cast<size_t>(MaxQuestCount) && _currentTile) CreateQuest();
}

void TileManager::MakeCopyOfAvailableOrderedTile() {
    board::TileOrderHolder* holder = TileOrderHolder();
    if (!holder || !holder->IsThereAnyOrderedTile()) {
        // The game is over: no current tile, so picking and placing do nothing.
        if (UIManager* ui = _uiManager.Get()) {
            ui->SetPlacedTileCount(static_cast<int>(PlacedTileCount()));
            // Ended by a placement, the panel waits for its score label; at the start, it opens at once.
            if (_starting) ui->ShowGameEndUI(); else ui->ShowGameEndUIAfterLastScore();
        }
        return;
    }
    Tile& next = holder->GetNextOrderedTile();
    _currentOrderedTile = &next;
    Tile* copy = scene().Instantiate(tileTemplate).GetComponent<Tile>();
    copy->ConstructWithCopy(next);
    copy->gameObject().SetActive(false);
    _currentTile = copy;
    _pickAfterTurn.Reset();
    OnNewTile.Raise(this, copy);
    _disableRotate = false;
    _currentTileIsActive = false;
}

// Must run before the next SetCurrentTile, or the tile just placed would be copied into the hand
// again.
void TileManager::RemoveCurrentOrderedTile() {
    if (board::TileOrderHolder* holder = TileOrderHolder()) {
        holder->RemoveOrderedTile();
        holder->SetUICount();
    }
}

void TileManager::ShowCurrentTile() {
    Tile* tile = _currentTile.Get();
    // A tile that has not been put on a cell since it was taken has nowhere to appear.
    if (!tile || tile->gameObject().ActiveSelf() || !HasLastIndicatorPosition) return;
    // A turn hidden by a camera slide may still be running: placing before
    // its end would record the elements under their old keys.
    _disableRotate = _rotateTween.IsActive();
    _currentTileIsActive = true;
    tile->gameObject().SetActive(true);
}

void TileManager::HideCurrentTile() {
    Tile* tile = _currentTile.Get();
    if (!tile || !tile->gameObject().ActiveSelf()) return;
    // Locks turning, so a tap cannot turn a tile that is not on view; ShowCurrentTile lifts the
    // lock.
    _disableRotate = true;
    _currentTileIsActive = false;
    tile->gameObject().SetActive(false);
}

// ---- Matching -------------------------------------------------------------

std::vector<TileManager::MatchedEdge> TileManager::MatchedEdges(const Tile& tile, const GridIndex& cell) const {
    std::vector<MatchedEdge> matches;
    const auto& offsets = HexagonHelper::NeighboursOf(cell);
    for (int e = 0; e < 6; ++e) {
        const GridIndex n = cell + offsets[e];
        Tile* neighbour = TileAt(n);
        if (!neighbour) continue;
        TileComponent* mine = tile.ComponentAt(e);
        TileComponent* theirs = neighbour->ComponentAt(HexagonHelper::ElementFacing(n, cell));
        if (!mine || !theirs) continue;
        const TileComponentType kind = mine->GetTileComponentType();
        if (kind != theirs->GetTileComponentType() || kind == TileComponentType::Empty) continue;
        matches.push_back({e, mine, theirs});
    }
    return matches;
}

void TileManager::CheckCurrentTileNeighbours(Tile& tile, bool light) {
    const GridIndex g = GetGridIndexByWorldPosition(tile.transform().Position());
    for (const MatchedEdge& match : MatchedEdges(tile, g)) {
        if (light) {
            match.mine->EnableHighlightComponent(this, {});
            match.theirs->EnableHighlightComponent(this, {});
        }
        if (tile.ElementIndexAndNeighbourType.emplace(match.edge, match.theirs).second)
            CheckQuest(match.mine->GetTileComponentType());
    }
}

bool TileManager::RecordedMatchesHold(const Tile& tile, const GridIndex& cell) const {
    const std::vector<MatchedEdge> matches = MatchedEdges(tile, cell);
    if (matches.size() != tile.ElementIndexAndNeighbourType.size()) return false;
    for (const MatchedEdge& match : matches) {
        auto it = tile.ElementIndexAndNeighbourType.find(match.edge);
        if (it == tile.ElementIndexAndNeighbourType.end() || it->second.Get() != match.theirs) return false;
    }
    return true;
}

void TileManager::ClearCurrentTileNeighbourRelations() {
    Tile* tile = _currentTile.Get();
    if (!tile) return;
    ClearQuestProgresses();
    ForgetMatches(*tile);
}

void TileManager::ForgetMatches(Tile& tile) {
    for (const auto& [e, theirs] : tile.ElementIndexAndNeighbourType) {
        if (TileComponent* mine = tile.ComponentAt(e)) mine->DisableHighlightComponent(this, {});
        if (theirs) theirs->DisableHighlightComponent(this, {});
    }
    tile.ElementIndexAndNeighbourType.clear();
}

void TileManager::CheckPlacedTileNeighbours(std::int32_t x, std::int32_t y) {
    const GridIndex placed{x, y};
    if (Tile* tile = TileAt(placed))
        PlaceableIndicator::TellNeighboursOfPlacedTile(*tile, placed, [this](const GridIndex& c) { return IndicatorAt(c); });
}

// ---- Turning --------------------------------------------------------------

void TileManager::RotateCurrentTile(const void* /*sender*/, const brenvo_core::TouchEventArgs& touch) {
    // Taps on the interface, taps that ended a move to another cell and taps during a turn are all
    // dropped here, so that one tap gives at most one turn.
    if (!_canRotate || !_currentTile) return;
    if (_inputManager && _inputManager->IsRaycastHittingUIObject(touch.Position)) return;
    if (HasSwitchedIndicators) {
        // The end of the touch that moved the tile to another cell.
        HasSwitchedIndicators = false;
        return;
    }
    if (!_currentTileIsActive || _disableRotate) return;
    ClearCurrentTileNeighbourRelations();
    // Stays locked until the turn completes, or until Rotate finds no yaw to turn to.
    _disableRotate = true;
    Rotate();
    if (_hapticManager) _hapticManager->GiveLightHaptic();
    brenvo_core::PlaySfxOrLog(_audioManager.Get(), brenvo_core::AudioClipHelper::RotateSFX, true);
}

void TileManager::Rotate() {
    ClearCurrentTileNeighbourRelations();
    Tile* tile = _currentTile.Get();
    if (!tile) return;
    const std::vector<float> empty;
    const std::vector<float>& yaws =
        _currentPlaceableIndicator ? _currentPlaceableIndicator->availableRotationsForCurrentTile : empty;
    if (yaws.empty()) {
        // Nothing to turn to: give the tile back instead of leaving it locked.
        _disableRotate = false;
        CheckCurrentTileNeighbours(*tile);
        return;
    }
    const int count = static_cast<int>(yaws.size());
    if (count > 1) ++_currentRotateIndex;
    if (_currentRotateIndex >= count || _currentRotateIndex < 0) _currentRotateIndex = 0;

    const engine::Vec3 euler = tile->transform().EulerAngles();
    const engine::Vec3 target{euler.x, yaws[static_cast<size_t>(_currentRotateIndex)], euler.z};
    auto& tweens = engine::Engine::Current().Tweens();

    if (Tile* ordered = _currentOrderedTile.Get()) {
        engine::Ref<Tile> orderedRef(ordered);
        tweens.Rotate(ordered->transform(), target, RotateSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetUpdate(engine::TweenUpdate::Fixed)
            .OnComplete([orderedRef, target] {
                if (orderedRef) orderedRef->transform().SetEulerAngles(target);
            });
    }
    engine::Ref<Tile> tileRef(tile);
    _rotateTween = tweens.Rotate(tile->transform(), target, RotateSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetUpdate(engine::TweenUpdate::Fixed)
        .OnComplete([this, tileRef, target] {
            Tile* turned = tileRef.Get();
            if (!turned) return;
            turned->transform().SetEulerAngles(target);
            turned->SetElementsAfterRotate();
            _disableRotate = false;
            CheckCurrentTileNeighbours(*turned);
            CheckTutorialRotations();
            if (engine::GameObject* picked = _pickAfterTurn.Get()) {
                _pickAfterTurn.Reset();
                PickIndicatorObject(*picked);
                // The touch that picked has ended already: the next tap turns.
                if (!_touchDown) HasSwitchedIndicators = false;
            }
        });
}

// ---- Placing --------------------------------------------------------------
//
// Every tile reaches the board through LandTile. A press of the place button
// runs PlaceCurrentTile: the checks of the press, LandTile for the tile in
// hand, the next tile in hand, the tutorial's step and the save. The tile
// offer's video runs CompletePopUpTile, which does the same with PlaceTile; a
// restored board runs PlaceLoadedTile for each saved tile, without score or
// save.

void TileManager::RecordPlacedTile(const GridIndex& cell, Tile& tile) {
    _tileGridDict[cell] = &tile;
    _placementOrder.push_back(cell);
    DestroyPlaceableIndicator(cell);
}

std::optional<std::int32_t> TileManager::LandTile(Tile& tile, const GridIndex& cell, const engine::Vec3& position,
                                                  Landing landing, std::vector<GridIndex>* restoredCells) {
    const bool fromHand = landing == Landing::FromHand;
    const bool restored = landing == Landing::Restored;
    if (_tileGridDict.count(cell)) {
        // A restored tile on a taken cell is dropped without a word.
        if (!restored && _uiManager) _uiManager->OpenRedImage();
        return std::nullopt;
    }
    RecordPlacedTile(cell, tile);
    tile.transform().SetPosition({position.x, 0.0f, position.z});
    if (fromHand) RemoveCurrentOrderedTile();
    // Lighting the joined areas and putting them out again walks each whole
    // area once per tile, which makes restoring one large area quadratic. With
    // nothing lit on the board the two waves cancel out, so a restored tile
    // joins dark.
    const bool light = !restored || ElementNetwork::Instance().LitCount() > 0;
    // The matches scored are those of the cell and yaw the tile lands with,
    // whatever a hover recorded on the way.
    if (!RecordedMatchesHold(tile, cell)) {
        if (fromHand) ClearQuestProgresses();
        ForgetMatches(tile);
        CheckCurrentTileNeighbours(tile, light);
    }
    const std::int32_t score = tile.SetTilePlaceValues(cell.x, cell.y, !restored, light);
    // An offered tile is booked twice: the second pass adds no score (every
    // element it reaches is still inside its score guard) and a second copy
    // of each link, and counts each matched edge once more towards its quest.
    if (landing == Landing::Offered) tile.SetTilePlaceValues(cell.x, cell.y, false);
    if (fromHand) {
        HideHexHolo();
        if (_hapticManager) _hapticManager->GiveSuccessHaptic();
    }
    if (!restored) brenvo_core::PlaySfxOrLog(_audioManager.Get(), brenvo_core::AudioClipHelper::PlaceSFX, true);
    CheckPlacedTileNeighbours(cell.x, cell.y);
    if (landing == Landing::Offered) HideCurrentTile();
    if (!restored && _uiManager) _uiManager->HidePlaceButton();
    if (restoredCells) restoredCells->push_back(cell);
    else CreateIndicators(cell);
    SetCameraBounds(tile.transform().Position());
    if (fromHand) PlayPlacementAnimation();
    // The quest previews of the hover are over.
    if (!restored) ClearQuestProgresses();
    return score;
}

void TileManager::PlaceCurrentTile(const void* /*sender*/, const engine::EventArgs& /*args*/) {
    if (!_canPlace || !_currentTileIsActive) return;
    if (_disableRotate) {
        if (_uiManager) _uiManager->OpenGreenImage();  // the tile is still turning
        return;
    }
    Tile* tile = _currentTile.Get();
    if (!tile) return;
    const engine::Vec3 p = tile->transform().Position();
    const GridIndex g = GetGridIndexByWorldPosition({p.x, 0.0f, p.z});
    DropUndo();
    std::optional<PlacementUndo> undo = NoteBeforePlacement();
    const std::optional<std::int32_t> score = LandTile(*tile, g, p, Landing::FromHand);
    if (!score) return;
    ShowLastPlacedMarker(p);
    _currentTile.Reset();
    _currentTileIsActive = false;
    HasLastIndicatorPosition = false;
    SetCurrentTile(true);
    AdvanceTutorialAfterPlacement();
    if (undo) {
        undo->cell = g;
        undo->score = *score;
        OfferUndo(std::move(*undo));
    }
    SaveBoardIfChanged();
}

void TileManager::PlaceTile(PlaceableIndicator& targetIndicator, Tile& tile) {
    LandTile(tile, targetIndicator.Cell(), targetIndicator.transform().Position(), Landing::Offered);
}

void TileManager::PlaceLoadedTile(Tile& tile) { PlaceLoadedTile(tile, nullptr); }

void TileManager::PlaceLoadedTile(Tile& tile, std::vector<GridIndex>* restoredCells) {
    const engine::Vec3 p = tile.transform().Position();
    LandTile(tile, GetGridIndexByWorldPosition(p), p, Landing::Restored, restoredCells);
}

// ---- Saving and restoring -------------------------------------------------

void TileManager::LoadSavedTiles(const ActiveSaveData& activeSaveData) {
    if (!_isTutorialComplete) return;
    // The indicators are made after the last tile, going over the tiles in
    // the same order: the same cells get them in the same order, but none is
    // made for a cell that a later tile of the save covers (tile by tile, a
    // board of 10,000 made and destroyed some 40,000 objects in this frame).
    std::vector<GridIndex> restoredCells;
    restoredCells.reserve(activeSaveData.placedTileDataList.size());
    ElementNetwork::Instance().Reserve(6 * activeSaveData.placedTileDataList.size());
    for (const PlacedTileData& tileData : activeSaveData.placedTileDataList) {
        // The start tile is always made anew.
        if (tileData.tileXGrid == 0 && tileData.tileYGrid == 0) continue;
        PlaceTilesFromSave(*scene().Instantiate(tileTemplate).GetComponent<Tile>(), tileData, &restoredCells);
    }
    for (const GridIndex& cell : restoredCells) CreateIndicators(cell);
    if (UIManager* ui = _uiManager.Get()) {
        ui->SetPlacedTileCount(static_cast<int>(PlacedTileCount()));
        // A game saved after its last tile reopens where it ended.
        if (activeSaveData.orderedTileDataList.empty()) ui->ShowGameEndUI();
    }
    board::TileOrderHolder* holder = TileOrderHolder();
    if (!holder) return;
    for (const OrderedTileData& tileData : activeSaveData.orderedTileDataList) {
        Tile* tile = scene().Instantiate(tileTemplate, holder->InitialTarget()).GetComponent<Tile>();
        tile->ConstructOrderedTile(tileData);
        holder->AddOrderedTile(*tile);
    }
}

void TileManager::PlaceTilesFromSave(Tile& tile, const PlacedTileData& tileData, std::vector<GridIndex>* restoredCells) {
    tile.transform().SetPosition(GetWorldPositionByGridIndex({tileData.tileXGrid, tileData.tileYGrid}));
    tile.ConstructFromSaveData(tileData);
    PlaceLoadedTile(tile, restoredCells);
}


// After every move what it changed goes to the save journal in the
// background, so a phone that kills the app loses at most the move in
// flight, and a move costs the same on any board; focus loss and quit write
// the whole file at once, before the app may be stopped.
void TileManager::SaveBoard(bool inBackground) {
    // Quests go first because they are only put into the save record here; SaveTiles then writes
    // the record out.
    SaveQuests();
    SaveTiles(inBackground);
    // Noted after every save, whatever caused it, so LateUpdate does not write the same state
    // again.
    _lastSavedState = CurrentSaveState();
}

void TileManager::SaveQuests() {
    if (!_isTutorialComplete || !_gameManager) return;
    _gameManager->ActiveSaveData().SetQuestData(QuestRecords());
}

void TileManager::SaveTiles(bool inBackground) {
    if (!_isTutorialComplete || !_gameManager) return;
    ActiveSaveData& save = _gameManager->ActiveSaveData();
    if (auto* score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>()) {
        save.score = score->GameScore();
        save.highScore = std::max(save.highScore, save.score);
    }
    if (!save.isTutorialComplete) save.isTutorialComplete = _isTutorialComplete;
    const RecordChange change = _savedTileLists.Update(save, *this);
    if (inBackground) _gameManager->SaveMove(change);
    else _gameManager->SaveGame();
}

}  // namespace game::board
