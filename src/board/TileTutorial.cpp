// The guided first game: a prepared board, a prepared queue, and seven steps
// that point at a cell, ask for a turn and explain the quests, with turning
// and placing switched on only where a step wants them.
#include <cmath>
#include <string>

#include "board/TileManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "board/UIManager.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsKeys.h"
#include "monetization/PublisherEvents.h"

namespace game::board {
namespace {

constexpr float kRotateHintLift = 0.8f;
constexpr float kArrowLift = 0.5f;
// In degrees, to absorb rounding in a yaw read back from a transform.
constexpr float kYawTolerance = 0.1f;

// The cell each step points at, by variant 1 to 3; steps 2, 4 and 6 point at none.
struct StepTargets {
    GridIndex step0, step1, step3, step5;
};
constexpr StepTargets kTargets[3] = {
    {{0, -1}, {1, 0}, {2, 0}, {2, -2}},
    {{0, -1}, {1, 0}, {1, -1}, {0, -2}},
    {{0, -1}, {1, 0}, {-1, 1}, {-1, 0}},
};
// The kind of the first one-step quest, by variant; the second is always Forest.
constexpr TileComponentType kFirstQuestType[3] = {TileComponentType::Farm, TileComponentType::City,
                                                  TileComponentType::City};

// The yaw a step wants the tile to show on its target: two turns in step 1, one later.
float WantedYaw(std::int32_t step) { return step == 1 ? 120.0f : 60.0f; }

// Brings the yaw into 0 to 360 before comparing, as fmod keeps the sign: -240 becomes 120 and 420
// becomes 60. The difference is not wrapped, so a wanted yaw of 0 would miss 359.95; the wanted
// values here are 60 and 120.
bool IsYaw(float yaw, float wanted) {
    const float wrapped = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
    return std::abs(wrapped - wanted) < kYawTolerance;
}

}  // namespace

// The plain texts serve steps 0 and 1, the quest text step 2, and the three Task texts steps 3 and
// 5, which follow the creation of a quest.
const char* const TileManager::TutorialCellText = "轻触至选定的白色区域";
const char* const TileManager::TutorialTurnText = "轻触以旋转放置的磁贴";
const char* const TileManager::TutorialPlaceText = "点击以放置按钮";
const char* const TileManager::TutorialQuestText = "完成任务获得更多砖块";
const char* const TileManager::TutorialCellTaskText = "点击选定的白色区域即可完成任务";
const char* const TileManager::TutorialTurnTaskText = "点击以旋转放置的磁贴以完成任务";
const char* const TileManager::TutorialPlaceTaskText = "点击放置按钮并完成任务";

// Gives 1 to 3 whatever the setting holds, so callers may index the three-row tables with the
// result minus 1. A setting of 0 or 7 gives 1, and the warning is logged only the first time.
int TileManager::TutorialVariant() const {
    const int variant = ShowTutorialVariant();
    if (variant >= 1 && variant <= 3) return variant;
    if (!_tutorialVariantWarned) {
        _tutorialVariantWarned = true;
        engine::Log::Warning("v0_show_tutorial_variant is " + std::to_string(variant) +
                             ", not 1 to 3; the tutorial uses variant 1");
    }
    return 1;
}

// Chosen by the same variant as TutorialTarget: the prepared tiles and the cells pointed at belong
// together, so a change to one needs a look at the other.
const TutorialTileData& TileManager::TutorialData() const {
    switch (TutorialVariant()) {
        case 2: return tutorialTileData2;
        case 3: return tutorialTileData3;
        default: return tutorialTileData;
    }
}

// An empty result tells SetTutorial to take the highlight away.
std::optional<GridIndex> TileManager::TutorialTarget(std::int32_t step) const {
    const StepTargets& targets = kTargets[TutorialVariant() - 1];
    switch (step) {
        case 0: return targets.step0;
        case 1: return targets.step1;
        case 3: return targets.step3;
        case 5: return targets.step5;
        default: return std::nullopt;
    }
}

// ---- The prepared board and queue ------------------------------------------

Tile& TileManager::CreateFixedTile(const TileComponentTypes& types, engine::Transform* parent) {
    // The tile is returned without a cell or a colour. The caller adds both:
    // CreatePlacedTutorialTiles for the board, AddOrderedTile for the queue.
    Tile* tile = scene().Instantiate(tileTemplate, parent).GetComponent<Tile>();
    tile->ConstructWithFixedValue(types);
    return *tile;
}

// Reads tutorialTilesList, so CreateTutorialTiles has to fill it first; an index past its end
// throws std::out_of_range.
Tile& TileManager::CreateFixedTile(int index) {
    return CreateFixedTile(tutorialTilesList.at(static_cast<size_t>(index)).componentTypes,
                           TileOrderHolder() ? TileOrderHolder()->InitialTarget() : nullptr);
}

// The enable flag splits one list in two: records with it set go on the board here, and the others
// become the head of the queue in CreateTutorialTiles.
void TileManager::CreatePlacedTutorialTiles() {
    for (const FixedValueTileData& data : TutorialData().tileData) {
        if (!data.enable) continue;
        Tile& tile = CreateFixedTile(data.componentTypes, nullptr);
        // Moved to its cell before SetColor, because the tint depends on where the tile stands.
        tile.transform().SetPosition(GetWorldPositionByGridIndex({data.xGrid, data.yGrid}));
        SetCameraBounds(tile.transform().Position());
        tile.SetColor();
        PlaceLoadedTile(tile);
    }
}

// Queues count tiles, the prepared ones first and made ones after them. With 4 prepared tiles and
// a count of 10, places 0 to 3 are prepared and 4 to 9 come from CreateTile. Prepared tiles beyond
// count are not queued.
void TileManager::CreateTutorialTiles(int count) {
    tutorialTilesList.clear();
    for (const FixedValueTileData& data : TutorialData().tileData)
        if (!data.enable) tutorialTilesList.push_back(data);
    board::TileOrderHolder* holder = TileOrderHolder();
    if (!holder) return;
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(tutorialTilesList.size()))
            holder->AddOrderedTile(CreateFixedTile(i));
        else
            holder->AddOrderedTile(CreateTile(i < TilesWithoutRoadAndWater));
    }
}

// ---- Steps -----------------------------------------------------------------

void TileManager::SetTutorial(std::int32_t tutorialCount) {
    // Enters a step: the switch sets texts, quests and permissions, and the code after it sets the
    // highlight. Each known step sets both _canRotate and _canPlace, so neither carries over from
    // the step before.
    _currentTutorialCount = tutorialCount;
    UIManager* ui = _uiManager.Get();
    // Tests the AdsManager once for all cases, which then use it without a check of their own. The
    // timer is stopped in steps 0 and 1 and started in step 6.
    const bool adTimer = EnableTutorialAdTimer() && AdsManager::Instance();
    const int variant = TutorialVariant();
    switch (tutorialCount) {
        case 0:
            if (adTimer) AdsManager::Instance()->StopInterAdTimer();
            brenvo_core::PublisherEvents::BrenvoEvent(EventKeys::TutorialStarted);
            if (ui) ui->ShowTutorialText(TutorialCellText);
            DestroyTutorialArrow();
            if (ui) ui->HidePlaceButton();
            // CheckTutorialPick asks for no yaw in step 0, so the tile can be placed as it lies.
            _canRotate = false;
            _canPlace = true;
            break;
        case 1:
            if (adTimer) AdsManager::Instance()->StopInterAdTimer();
            if (ui) ui->HidePlaceButtonArrow();
            if (ui) ui->ShowTutorialText(TutorialCellText);
            DestroyTutorialArrow();
            _canRotate = true;
            _canPlace = true;
            break;
        case 2:
            if (ui) ui->HidePlaceButtonArrow();
            if (ui) ui->ShowQuestTutorialObj();
            if (ui) ui->ShowTutorialText(TutorialQuestText);
            // TutorialVariant stays within 1 to 3, which keeps this index within 0 to 2.
            CreateQuest(1, kFirstQuestType[variant - 1]);
            DestroyTutorialArrow();
            // The quest is being explained: the tile can be neither turned nor placed until the
            // next step.
            _canRotate = false;
            _canPlace = false;
            break;
        case 3:
        case 5:
            // There is no arrow to remove here when the steps run in order, as steps 2 and 4 took
            // it down.
            if (ui) ui->HidePlaceButtonArrow();
            if (ui) ui->ShowTutorialText(TutorialCellTaskText);
            _canRotate = true;
            _canPlace = true;
            break;
        case 4:
            if (ui) ui->HideTutorialText();
            if (ui) ui->HidePlaceButtonArrow();
            if (ui) ui->ShowQuestTutorialObj();
            CreateQuest(1, TileComponentType::Forest);
            DestroyTutorialArrow();
            _canRotate = false;
            _canPlace = false;
            break;
        case 6:
            CanShowTutorialCompleteText = true;
            if (adTimer) AdsManager::Instance()->StartInterAdTimer();
            if (ui) ui->HidePlaceButtonArrow();
            DestroyTutorialArrow();
            HideRotateTutorial();
            _canRotate = true;
            _canPlace = true;
            // Ends the guidance: the advance and both hint checks return at once from now on, and
            // NoteBeforePlacement may start to note placements for the undo.
            _isTutorialComplete = true;
            SaveQuests();
            SaveTiles();
            if (ui) {
                ui->ShowReplayButton();
                ui->HideTutorialText();
                ui->HideQuestTutorialObj();
            }
            HideTutorialHex();
            brenvo_core::PublisherEvents::BrenvoEvent(EventKeys::TutorialCompleted);
            break;
        default:
            break;
    }
    // Has to follow the switch: CreateTutorialArrow makes nothing while an arrow stands, so the
    // old one must be gone before the new target is shown.
    if (const auto target = TutorialTarget(tutorialCount)) {
        ShowTutorialIndicator(*target);
    } else {
        // No cell to point at: the highlight would stand on the tile just placed.
        _currentTutorialIndicator.Reset();
        HideTutorialHex();
    }
}

void TileManager::AdvanceTutorialAfterPlacement() {
    if (_isTutorialComplete) return;
    const std::int32_t step = _currentTutorialCount;
    // Steps 2 and 6 are not left through a placement; 6 is the last.
    if (step == 0 || step == 1 || step == 3 || step == 4 || step == 5) SetTutorial(step + 1);
}

// ---- Hints -----------------------------------------------------------------

void TileManager::ShowTutorialIndicator(const GridIndex& indicatorPos) {
    PlaceableIndicator* indicator = IndicatorAt(indicatorPos);
    if (!indicator) return;
    // The hint checks compare the picked cell with this one, and do nothing while it is empty.
    _currentTutorialIndicator = indicator;
    const engine::Vec3 p = indicator->transform().Position();
    ShowTutorialHex(p);
    CreateTutorialArrow(p);
    indicator->gameObject().SetActive(true);
}

void TileManager::ShowTutorialHex(const engine::Vec3& pos) {
    if (engine::GameObject* holo = tutorialHexHolo.Get()) {
        holo->transform().SetPosition(pos);
        holo->SetActive(true);
    }
}

void TileManager::HideTutorialHex() {
    if (engine::GameObject* holo = tutorialHexHolo.Get()) holo->SetActive(false);
}

void TileManager::ShowRotateTutorial(const engine::Vec3& pos) {
    if (engine::GameObject* hint = tutorialRotate.Get()) {
        hint->transform().SetPosition(pos + engine::Vec3(0.0f, kRotateHintLift, 0.0f));
        hint->SetActive(true);
    }
}

void TileManager::HideRotateTutorial() {
    if (engine::GameObject* hint = tutorialRotate.Get()) hint->SetActive(false);
}

void TileManager::CreateTutorialArrow(const engine::Vec3& pos) {
    // One arrow at a time, so repeated wrong taps do not stack arrows. To point at another cell,
    // call DestroyTutorialArrow first.
    if (_currentTutorialArrow || !tutorialArrow) return;
    _currentTutorialArrow =
        &scene().Instantiate(tutorialArrow, pos + engine::Vec3(0.0f, kArrowLift, 0.0f), engine::Quat(1, 0, 0, 0));
}

void TileManager::DestroyTutorialArrow() {
    if (engine::GameObject* arrow = _currentTutorialArrow.Get()) engine::Destroy(*arrow);
    // Emptied by hand, so a new arrow can be made at once, without depending on when the engine
    // carries out the destroy.
    _currentTutorialArrow.Reset();
}

bool TileManager::IsTutorialTargetPicked() const {
    // The first test matters: with no target and no picked cell, two null pointers would compare
    // equal and count as a hit.
    return _currentTutorialIndicator && _currentPlaceableIndicator.Get() == _currentTutorialIndicator.Get();
}

// Chooses the hint after a touch on a cell, in order: wrong cell, right cell with the wrong yaw,
// ready to place. newCell tells a change of cell from another touch on the same one.
void TileManager::CheckTutorialPick(bool newCell) {
    if (_isTutorialComplete || !_currentTutorialIndicator || !_currentTile) return;
    UIManager* ui = _uiManager.Get();
    if (!ui) return;
    const std::int32_t step = _currentTutorialCount;
    const engine::Vec3 target = _currentTutorialIndicator->transform().Position();
    const bool onTarget = IsTutorialTargetPicked();
    // Hides the place button too, so the tile is not offered for placing on a wrong cell.
    auto arrowHint = [&](const char* text) {
        CreateTutorialArrow(target);
        ui->ShowTutorialText(text);
        ui->HidePlaceButton();
    };
    // Leaves the place button alone, since the caller decides that by step and newCell.
    auto turnHint = [&] {
        ShowRotateTutorial(target);
        DestroyTutorialArrow();
    };
    if (step == 0) {
        if (!onTarget) {
            if (newCell) {
                arrowHint(TutorialCellText);
            } else {
                ui->ShowTutorialText(TutorialCellText);
                ui->HidePlaceButton();
            }
        } else {
            if (newCell) DestroyTutorialArrow();
            ui->ShowPlaceButtonArrow();
            ui->ShowTutorialText(TutorialPlaceText);
        }
        return;
    }
    if (step != 1 && step != 3 && step != 5) return;
    const bool task = step != 1;
    // In step 1 a tile at 60 degrees still gets the turn hint and one at 120 the place hint; in
    // steps 3 and 5, 60 is already right.
    const bool yawRight = IsYaw(ReadYaw(_currentTile->transform()), WantedYaw(step));
    if (!onTarget) {
        HideRotateTutorial();
        arrowHint(task ? TutorialCellTaskText : TutorialCellText);
    } else if (!yawRight) {
        turnHint();
        ui->ShowTutorialText(task ? TutorialTurnTaskText : TutorialTurnText);
        // A new cell keeps the place button of a task step up: the player may place at any turn.
        if (!task || !newCell) ui->HidePlaceButton();
    } else {
        HideRotateTutorial();
        ui->ShowPlaceButtonArrow();
        ui->ShowTutorialText(task ? TutorialPlaceTaskText : TutorialPlaceText);
    }
}

// The same three outcomes as CheckTutorialPick, but judged by the chosen turn. Step 0 is left out
// because turning is off there.
void TileManager::CheckTutorialRotations() {
    if (_isTutorialComplete || !_currentTutorialIndicator) return;
    const std::int32_t step = _currentTutorialCount;
    if (step != 1 && step != 3 && step != 5) return;
    UIManager* ui = _uiManager.Get();
    if (!ui) return;
    const bool task = step != 1;
    const engine::Vec3 target = _currentTutorialIndicator->transform().Position();
    const std::vector<float>& yaws = _currentTutorialIndicator->availableRotationsForCurrentTile;
    // Takes the yaw from the cell's list of fitting turns, so the answer does not depend on how
    // far the tile has turned on screen. An index outside the list counts as a wrong yaw and
    // brings the turn hint.
    const bool yawRight = _currentRotateIndex >= 0 && _currentRotateIndex < static_cast<int>(yaws.size()) &&
                          IsYaw(yaws[static_cast<size_t>(_currentRotateIndex)], WantedYaw(step));
    if (!IsTutorialTargetPicked()) {
        CreateTutorialArrow(target);
        ui->ShowTutorialText(task ? TutorialCellTaskText : TutorialCellText);
        ui->HidePlaceButton();
    } else if (!yawRight) {
        DestroyTutorialArrow();
        ShowRotateTutorial(target);
        ui->ShowTutorialText(task ? TutorialTurnTaskText : TutorialTurnText);
        ui->HidePlaceButton();
    } else {
        ui->ShowPlaceButtonArrow();
        HideRotateTutorial();
        ui->ShowTutorialText(task ? TutorialPlaceTaskText : TutorialPlaceText);
        // Shown again here because a wrong turn or a wrong cell before this one hid it.
        ui->ShowPlaceButton();
    }
}

}  // namespace game::board
