#pragma once
// The board controller: which tile lies on which cell, the tile in the
// player's hand (the current tile), and the placement cycle: pick a free
// cell, turn the tile there, press place.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/GridIndex.h"
#include "board/HexagonHelper.h"
#include "board/PlaceParticleConfigurator.h"
#include "board/PlaceableIndicator.h"
#include "board/Quest.h"
#include "board/SavedTileLists.h"
#include "board/SpawnRate.h"
#include "board/Tile.h"
#include "board/TileData.h"
#include "board/TileGeneration.h"
#include "board/TileOrderHolder.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "framework/TouchEventArgs.h"

namespace brenvo_core {
class InputManager;
class AudioManager;
class HapticManager;
}  // namespace brenvo_core

namespace game {
class UIManager;
class CameraController;
class GameManager;
}  // namespace game

namespace game::board {

class TileOfferPopup;

class TileManager : public engine::Component, public HexagonMetrics {
public:
    static constexpr float RotateSeconds = 0.2f;
    // Tunable after release: each reads its remote value (with the built-in default).
    static std::int32_t StandardStartTileCount();
    static std::int32_t TutorialStartTileCount();
    static std::int32_t ShowTutorialVariant();
    static bool EnableTutorialAdTimer();
    static std::int32_t FarmCount();
    static std::int32_t ForestCount();
    static std::int32_t CityCount();
    static std::int32_t RoadCount();
    static std::int32_t RiverCount();
    static constexpr int TilesWithoutRoadAndWater = 10;
    static constexpr int MaxQuestCount = 3;
    static constexpr int QuestRewardTileCount = 10;
    static constexpr int MinQuestGoal = 5;

    // Editor values.
    bool completeTutorial = false;  // treat the tutorial as done whatever the save says
    // The prepared boards and queues of the tutorial's variants 1, 2 and 3.
    TutorialTileData tutorialTileData;
    TutorialTileData tutorialTileData2;
    TutorialTileData tutorialTileData3;
    engine::Ref<engine::GameObject> tutorialRotate;   // the turning hint
    engine::Ref<engine::GameObject> tutorialHexHolo;  // highlight of the target cell
    engine::Template tutorialArrow;                   // the arrow over the target cell
    std::vector<FixedValueTileData> tutorialTilesList;  // the tutorial's queue tiles
    engine::Ref<board::TileOrderHolder> tileOrderHolder;
    engine::Template tileTemplate;
    engine::Template placeableIndicatorTemplate;
    engine::LayerMask indicatorLayer = 0;
    engine::LayerMask notPlaceableLayer = 0;
    engine::Ref<engine::GameObject> hexHolo;
    engine::Ref<PlaceParticleConfigurator> tilePlacementFx;
    engine::Ref<engine::Camera> rwCamera;  // sees the tile offer's preview

    // The tile offer: the disabled indicator whose cell is on offer.
    engine::Ref<PlaceableIndicator> popUpIndicator;
    engine::Template questTemplate;

    // Raised with every new current tile; every indicator re-tests its fit.
    engine::Event<Tile*> OnNewTile;

    bool HasLastIndicatorPosition = false;  // the current tile has been put on a cell
    bool HasSwitchedIndicators = false;     // the running touch moved it to another cell

    void Awake() override;
    void Start() override;
    void Update() override;
    // Saves the board (in the background) on the frame anything of it changed.
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    board::TileOrderHolder* TileOrderHolder() const { return tileOrderHolder.Get(); }
    Tile* CurrentTile() const { return _currentTile.Get(); }
    bool IsCurrentTileActive() const { return _currentTileIsActive; }
    bool IsRotating() const { return _rotateTween.IsActive(); }
    bool IsTutorialComplete() const { return _isTutorialComplete; }
    // The tutorial's step (0 to 6) and whether its closing text may still show.
    std::int32_t CurrentTutorialCount() const { return _currentTutorialCount; }
    void SetCurrentTutorialCount(std::int32_t count) { _currentTutorialCount = count; }
    bool CanShowTutorialCompleteText = false;
    bool CanRotate() const { return _canRotate; }
    bool CanPlace() const { return _canPlace; }

    // The tutorial (TileTutorial.cpp). Its hint texts:
    static const char* const TutorialCellText;
    static const char* const TutorialTurnText;
    static const char* const TutorialPlaceText;
    static const char* const TutorialQuestText;
    static const char* const TutorialCellTaskText;
    static const char* const TutorialTurnTaskText;
    static const char* const TutorialPlaceTaskText;
    // The remote variant, or 1 (with one warning) when it names none of the three.
    int TutorialVariant() const;
    // The cell a step points at; none for steps 2, 4 and 6.
    std::optional<GridIndex> TutorialTarget(std::int32_t step) const;
    void SetTutorial(std::int32_t tutorialCount);
    void CreatePlacedTutorialTiles();
    void CreateTutorialTiles(int count);
    Tile& CreateFixedTile(int index);
    void CheckTutorialRotations();
    void ShowTutorialIndicator(const GridIndex& indicatorPos);
    void ShowTutorialHex(const engine::Vec3& pos);
    void HideTutorialHex();
    void ShowRotateTutorial(const engine::Vec3& pos);
    void HideRotateTutorial();
    void CreateTutorialArrow(const engine::Vec3& pos);
    void DestroyTutorialArrow();
    PlaceableIndicator* TutorialIndicator() const { return _currentTutorialIndicator.Get(); }
    engine::GameObject* TutorialArrow() const { return _currentTutorialArrow.Get(); }
    Tile* TileAt(const GridIndex& cell) const;
    PlaceableIndicator* IndicatorAt(const GridIndex& cell) const;
    // Placed tiles in the order they were placed, start tile first.
    std::vector<Tile*> PlacedTiles() const;
    size_t PlacedTileCount() const { return _placementOrder.size(); }
    // The placed tiles' cells in the order they were placed (the saving order).
    const std::vector<GridIndex>& PlacementOrder() const { return _placementOrder; }
    // What is wrong with the board, empty when nothing is: every placed tile
    // in the grid once and on its own cell, grid and placement order agreeing.
    std::vector<std::string> Validate() const;
    size_t IndicatorCount() const { return _placeableIndicatorPosDict.size(); }
    // The free cells next to the board, each with its indicator.
    const std::unordered_map<GridIndex, engine::Ref<PlaceableIndicator>>& Indicators() const {
        return _placeableIndicatorPosDict;
    }

    void CreateStartTile();
    Tile& CreateTile(const engine::Vec3& position, const TileComponentTypes& types);
    // A new random tile as a child of the queue, without road and water when asked.
    Tile& CreateTile(bool disableRoadAndWater);
    void CreateOrderedTiles(int count, bool disableFirstTenRoadAndWater);
    // Reward tiles (a quest, the game-end advertisement): roads and water
    // allowed, the count display left for the reward badge to update.
    void CreateOrderedTiles(int count);
    void SetCurrentTile(bool canCreateQuest);
    void MakeCopyOfAvailableOrderedTile();
    void RemoveCurrentOrderedTile();

    // The place button: the tile in hand onto its cell, the next tile in
    // hand, the tutorial's next step and the save.
    void PlaceCurrentTile(const void* sender, const engine::EventArgs& args);
    // The offered tile onto the offer's cell, scored, beside the queue.
    void PlaceTile(PlaceableIndicator& targetIndicator, Tile& tile);
    // A restored or tutorial tile onto the cell it stands over, unscored.
    void PlaceLoadedTile(Tile& tile);

    // light: the matched areas light up (a tile in hand); a restored tile joins unlit.
    void CheckCurrentTileNeighbours(Tile& tile, bool light = true);
    // An edge of a tile that meets a like, non-empty edge of a placed neighbour.
    struct MatchedEdge {
        int edge;
        TileComponent* mine;
        TileComponent* theirs;
    };
    // The matches of a tile put on a cell, read from the board as it stands.
    std::vector<MatchedEdge> MatchedEdges(const Tile& tile, const GridIndex& cell) const;
    void CheckPlacedTileNeighbours(std::int32_t x, std::int32_t y);
    void ClearCurrentTileNeighbourRelations();
    void RotateCurrentTile(const void* sender, const brenvo_core::TouchEventArgs& touch);
    void Rotate();
    void ShowCurrentTile();
    void HideCurrentTile();

    // ---- The tile offer ----
    // A tap on a cell the tile in hand fits in no turn opens the offer.
    void CheckErrorTile(const void* sender, const brenvo_core::TouchEventArgs& touch);
    void SetPopUpTile();
    void CreateNewPopUpTile();
    void Refresh();
    void CompletePopUpTile();
    void FailPopUpTile();
    void ClosePopUpTile();
    Tile* PopUpPreview() const { return _cameraTile.Get(); }
    Tile* PopUpTile() const { return _popUpTile.Get(); }
    bool IsOfferOpen() const;

    void CreateIndicators(const GridIndex& pos);
    void CheckIndicatorNeighbours(PlaceableIndicator& placeableIndicator);
    // Helpers for tools and other boards (the game flow does not use them).
    void ShowAllIndicators();
    void HidePlaceableIndicator(const GridIndex& pos);
    void DestroyPlaceableIndicator(const GridIndex& pos);
    // Shows the indicator at a free cell, making it first when there is none.
    void ShowPlaceableIndicator(const GridIndex& pos);
    void CreatePlaceableIndicator(const GridIndex& pos);
    // Once per frame while a finger is down on the board: a drag of the view
    // hides the tile in hand, a second finger makes the touch a gesture.
    void CheckTouchPos();
    // Moves the current tile onto the indicator under a screen point.
    void PickIndicatorAt(const engine::Vec2& screenPosition);
    // A touch chooses a cell when it lifts: only when it stayed a tap (never
    // a pan nor a pinch) and lifts on the free cell it went down on. Run
    // before the tap turns the tile, so the tap that chose a cell never turns.
    void PickOnRelease(const engine::Vec2& screenPosition);
    void ShowHexHolo(const engine::Vec3& pos);
    void HideHexHolo();
    // Feedback of a placement: the tile drops in, its neighbours bounce and
    // dust puffs up along the edges that meet a neighbour.
    void PlayPlacementAnimation();
    void PlayTilePlacementParticle(const engine::Vec3& playPos, const std::string& tileIndex);
    // Widens the camera's pan bounds around a placed tile; they only grow.
    void SetCameraBounds(const engine::Vec3& placedTilePos);

    // Quests (BoardQuests.cpp). At most one per kind and MaxQuestCount in all.
    // A random quest from the kinds of the tile in hand, after the tutorial.
    void CreateQuest();
    // The tutorial's quest: `count` connections of `questType`.
    Quest* CreateQuest(std::int32_t count, TileComponentType questType);
    // A saved quest, after the tutorial.
    Quest* CreateQuest(const QuestSavedData& questData);
    // The tile in hand found one more match of this kind: preview it.
    void CheckQuest(TileComponentType componentType);
    // A placed tile made `connectedTileElement` connections of this kind.
    void CheckCurrentQuestList(TileComponentType type, std::int32_t connectedTileElement);
    void ClearQuestProgresses();
    void RemoveQuest(TileComponentType componentType);
    Quest* QuestOf(TileComponentType type) const;
    // Open quests in the order they were made.
    std::vector<Quest*> Quests() const;

    // Rebuilds the placed tiles and the queue from the save record.
    void LoadSavedTiles(const ActiveSaveData& activeSaveData);
    // restoredCells: where the restored tile's cell is noted, for the indicators made after the whole board.
    void PlaceTilesFromSave(Tile& tile, const PlacedTileData& tileData, std::vector<GridIndex>* restoredCells = nullptr);
    void LoadQuestsFromSave();
    void SaveQuests();
    void SaveTiles(bool inBackground = false);

private:
    Tile& CreateFixedTile(const TileComponentTypes& types);  // under the offer's preview place
    void DestroyPopUpPreview();
    void CreateIndicator(const GridIndex& cell);
    // The ways a tile reaches the board: what each does beyond the common steps.
    enum class Landing {
        FromHand,  // the place button: the queue's head goes, feedback, scored
        Offered,   // the tile offer: scored (booked twice), the tile in hand put away
        Restored,  // a saved or tutorial tile: no score, no feedback
    };
    // The one sequence every placement runs: the cell recorded, the matches
    // decided for the cell and yaw the tile lands with, linked and scored,
    // the indicators and camera bounds around it. The placement's score, or
    // nothing when the cell was taken. restoredCells: a restore notes the
    // cell there instead of making its indicators now.
    std::optional<std::int32_t> LandTile(Tile& tile, const GridIndex& cell, const engine::Vec3& position, Landing landing,
                                         std::vector<GridIndex>* restoredCells = nullptr);
    void PlaceLoadedTile(Tile& tile, std::vector<GridIndex>* restoredCells);
    // Unlights and forgets a tile's recorded matches.
    void ForgetMatches(Tile& tile);
    // Writes the board in the background when any of its saved part changed.
    void SaveBoardIfChanged();
    void RecordPlacedTile(const GridIndex& cell, Tile& tile);
    // The tile's recorded matches are exactly those it has on that cell.
    bool RecordedMatchesHold(const Tile& tile, const GridIndex& cell) const;
    // The pick of an indicator's collider object: the same cell again or a new one.
    void PickIndicatorObject(engine::GameObject& hitObject);
    void SelectIndicatorObject(engine::GameObject& hitObject);
    engine::GameObject* IndicatorObjectAt(const engine::Vec2& screenPosition) const;
    void SaveBoard(bool inBackground = false);
    const TutorialTileData& TutorialData() const;
    Tile& CreateFixedTile(const TileComponentTypes& types, engine::Transform* parent);
    void AdvanceTutorialAfterPlacement();
    bool IsTutorialTargetPicked() const;
    // The hint after a pick of a new cell or of the same cell again.
    void CheckTutorialPick(bool newCell);
    // The board's saved part in brief. Every change a player can make moves
    // one of these (a placement, tiles added to the queue, a score), so a
    // difference from the last save means the file is behind.
    struct BoardSaveState {
        size_t placed = 0;
        size_t queued = 0;
        std::int32_t score = 0;
        bool operator==(const BoardSaveState&) const = default;
    };
    BoardSaveState CurrentSaveState() const;
    Quest* RecordQuest(TileComponentType type, std::int32_t reward, std::int32_t toGo, std::int32_t done);

    std::unordered_map<GridIndex, engine::Ref<PlaceableIndicator>> _placeableIndicatorPosDict;
    std::unordered_map<GridIndex, engine::Ref<Tile>> _tileGridDict;
    std::vector<GridIndex> _placementOrder;  // the board's saving order
    std::optional<BoardSaveState> _lastSavedState;
    SavedTileLists _savedTileLists;  // the save record's tile lists, kept up to date move by move
    // One open quest per kind, in the order they were made (the saving order).
    std::vector<engine::Ref<Quest>> _createdQuestDict;
    SpawnRate _questSpawnRate{{40, 30}};  // 1: a new current tile brings a quest
    engine::Ref<engine::Camera> _camera;
    engine::Ref<Tile> _currentTile;
    engine::Ref<PlaceableIndicator> _currentPlaceableIndicator;
    std::optional<TileGeneration> _tileGeneration;  // its bags are filled when the board is created
    engine::Ref<CameraController> _cameraController;
    engine::Ref<brenvo_core::InputManager> _inputManager;
    engine::Ref<UIManager> _uiManager;
    engine::Ref<brenvo_core::HapticManager> _hapticManager;
    engine::Ref<brenvo_core::AudioManager> _audioManager;
    engine::Ref<GameManager> _gameManager;
    bool _isTutorialComplete = false;
    bool _starting = false;  // inside Start: a board that starts without tiles ends at once
    std::int32_t _currentTutorialCount = 0;
    engine::Ref<engine::GameObject> _currentTutorialArrow;
    engine::Ref<PlaceableIndicator> _currentTutorialIndicator;
    mutable bool _tutorialVariantWarned = false;
    bool _canRotate = false;
    bool _canPlace = false;
    bool _cameraWasSliding = false;
    bool _currentTileIsActive = false;
    engine::Ref<Tile> _currentOrderedTile;
    engine::Ref<Tile> _popUpTile;    // the tile the last offer placed
    engine::Ref<Tile> _cameraTile;   // the offer's preview
    engine::Ref<TileOfferPopup> _tileOfferPopup;
    bool _disableRotate = false;
    engine::TweenHandle _rotateTween;  // the current tile's running turn
    std::int32_t _currentRotateIndex = 0;
    engine::Ref<engine::GameObject> _chosenIndicatorObject;
    engine::Ref<engine::GameObject> _pickAfterTurn;  // a cell picked while the tile turned

    // The finger on the board, as the input manager reports it.
    bool _touchDown = false;
    engine::Vec2 _touchPosition{0.0f, 0.0f};
    engine::Vec2 _touchStartPosition{0.0f, 0.0f};
    float _touchTravel = 0;           // farthest from where it went down, pixels
    bool _touchIsGesture = false;     // it panned the view or shared the screen with another finger
    bool _touchPicked = false;        // its release already chose
    engine::Ref<engine::GameObject> _touchStartIndicator;  // the free cell it went down on
    engine::HandlerId _tapHandler = 0;
    engine::HandlerId _offerTapHandler = 0;
    engine::HandlerId _startTouchHandler = 0;
    engine::HandlerId _performTouchHandler = 0;
    engine::HandlerId _endTouchHandler = 0;
    engine::HandlerId _placeButtonHandler = 0;
};

}  // namespace game::board
