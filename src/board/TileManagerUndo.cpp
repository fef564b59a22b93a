// Undo of the last placement: right after a press of the place button, a
// rewarded video takes the board one step back. The placement noted what it
// changes beyond the tile itself (the queue's head, the quests, the score and
// the best score); the undo removes the tile and puts those back, so the
// tile, score, links, quests and queue are as they were before the press.
// The analytics funnel keeps its count of the press.
#include <algorithm>
#include <memory>

#include "board/TileManager.h"
#include "board/TileOfferPopup.h"
#include "board/UndoAdReward.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "board/GameManager.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/BrenvoParams.h"
#include "monetization/PublisherEvents.h"
#include "monetization/RemoteSettings.h"

namespace game::board {

bool TileManager::EnableUndoPlacement() { return RemoteSettings::EnableUndoPlacement.Get(); }

std::vector<QuestSavedData> TileManager::QuestRecords() const {
    std::vector<QuestSavedData> quests;
    for (const Quest* quest : Quests()) {
        QuestSavedData data;
        data.completedQuestCount = quest->CompletedQuestObjectiveCount;
        data.totalQuestCount = quest->Goal();
        data.questElementType = static_cast<std::int32_t>(quest->QuestType);
        data.questTileRewardCount = quest->CompleteTileCount;
        quests.push_back(data);
    }
    return quests;
}

std::optional<TileManager::PlacementUndo> TileManager::NoteBeforePlacement() const {
    board::TileOrderHolder* holder = TileOrderHolder();
    if (!_isTutorialComplete || !EnableUndoPlacement() || !holder || !holder->IsThereAnyOrderedTile()) return std::nullopt;
    PlacementUndo undo;
    undo.head = holder->CreateOrderedTileDataFromList(0);
    undo.queueBefore = holder->OrderedTiles.size();
    undo.quests = QuestRecords();
    if (_gameManager) undo.highScore = _gameManager->ActiveSaveData().highScore;
    return undo;
}

void TileManager::OfferUndo(PlacementUndo undo) {
    // Only while the next tile waits in hand: a placement that ended the game has no step back.
    if (!_currentTile) return;
    _undo = std::move(undo);
    if (_uiManager) _uiManager->ShowUndoButton();
}

void TileManager::DropUndo() {
    if (!_undo) return;
    _undo.reset();
    if (_uiManager) _uiManager->HideUndoButton();
}

void TileManager::RequestUndoPlacement() {
    if (!CanUndoPlacement()) return;
    // The button is greyed while no video could play.
    if (AdsManager* ads = AdsManager::Instance()) ads->PlayRewardedAd(std::make_shared<UndoAdReward>(*this));
}

bool TileManager::CanUndoPlacement() const {
    return _undo && _currentTile && !_tileOfferPopup && TileAt(_undo->cell);
}

void TileManager::FailUndoPlacement() {
    brenvo_core::PublisherEvents::BrenvoEvent(EventKeys::UndoPlacementFailedOrSkipped);
}

void TileManager::UndoLastPlacement() {
    if (!CanUndoPlacement()) return;
    const PlacementUndo undo = std::move(*_undo);
    DropUndo();
    const GridIndex cell = undo.cell;

    // The tile in hand goes back to the queue's second place: it is made anew below.
    ClearCurrentTileNeighbourRelations();
    HideHexHolo();
    HideLastPlacedMarker();
    if (_uiManager) _uiManager->HidePlaceButton();
    if (Tile* hand = _currentTile.Get()) engine::Destroy(hand->gameObject());
    _currentTile.Reset();
    _currentTileIsActive = false;
    HasLastIndicatorPosition = false;
    HasSwitchedIndicators = false;
    _chosenIndicatorObject.Reset();
    _pickAfterTurn.Reset();

    // The tile leaves the board; links to its elements are skipped from now on.
    Tile* placed = TileAt(cell);
    _tileGridDict.erase(cell);
    if (!_placementOrder.empty() && _placementOrder.back() == cell) _placementOrder.pop_back();
    else _placementOrder.erase(std::remove(_placementOrder.begin(), _placementOrder.end(), cell), _placementOrder.end());
    if (placed) engine::Destroy(placed->gameObject());

    // The free cells around it are made again from the tiles that remain.
    const auto& offsets = HexagonHelper::NeighboursOf(cell);
    for (const GridIndex& offset : offsets) DestroyPlaceableIndicator(cell + offset);
    auto bordersATile = [this](const GridIndex& c) {
        for (const GridIndex& offset : HexagonHelper::NeighboursOf(c))
            if (TileAt(c + offset)) return true;
        return false;
    };
    if (bordersATile(cell)) CreateIndicator(cell);
    for (const GridIndex& offset : offsets) {
        const GridIndex n = cell + offset;
        if (!TileAt(n) && bordersATile(n)) CreateIndicator(n);
    }

    // The quests as they were: progress, and any the placement completed.
    for (Quest* quest : Quests()) {
        if (QuestObjectiveUI* widget = quest->ObjectiveUI()) engine::Destroy(widget->gameObject());
        engine::Destroy(quest->gameObject());
    }
    _createdQuestDict.clear();
    for (const QuestSavedData& quest : undo.quests) CreateQuest(quest);

    // The queue: a completed quest's reward tiles go, the placed tile's queue tile comes back first.
    if (board::TileOrderHolder* holder = TileOrderHolder()) {
        const size_t after = holder->OrderedTiles.size();
        const size_t rewards = after + 1 > undo.queueBefore ? after + 1 - undo.queueBefore : 0;
        holder->RemoveLastOrderedTiles(rewards);
        Tile* head = scene().Instantiate(tileTemplate, holder->InitialTarget()).GetComponent<Tile>();
        head->ConstructOrderedTile(undo.head);
        holder->PutBackFirst(*head);
    }

    if (auto* score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>()) score->DecreaseScore(undo.score);
    if (_gameManager) _gameManager->ActiveSaveData().highScore = undo.highScore;

    SetCurrentTile(false);
    const auto* score = brenvo_core::Singleton::Get<brenvo_core::ScoreManager>();
    brenvo_core::PublisherEvents::BrenvoEvent(
        EventKeys::UndoPlacement, brenvo_core::BrenvoParams::New()
                                      .Set("undone_score", undo.score)
                                      .Set("total_score", score ? score->GameScore() : 0)
                                      .Set("placed_tile_count", static_cast<std::int32_t>(PlacedTileCount())));
    SaveBoardIfChanged();
}

}  // namespace game::board
