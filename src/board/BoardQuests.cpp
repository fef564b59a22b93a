// The board's quests: drawing a new one for the tile in hand, the preview
// while the tile hovers, progress on placement, and the saved form.
#include <algorithm>
#include <array>

#include "board/TileManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "board/GameManager.h"

namespace game::board {

// Entries are scanned in creation order and empty references are skipped, so null means that no
// live quest of this kind is listed.
Quest* TileManager::QuestOf(TileComponentType type) const {
    for (const engine::Ref<Quest>& quest : _createdQuestDict)
        if (quest && quest->QuestType == type) return quest.Get();
    return nullptr;
}

std::vector<Quest*> TileManager::Quests() const {
    std::vector<Quest*> quests;
    for (const engine::Ref<Quest>& quest : _createdQuestDict)
        if (quest) quests.push_back(quest.Get());
    return quests;
}

// The quest is set up before it is listed and started only after that, so lookups during
// StartQuest already find it. Duplicates are not checked here: with two quests of one kind,
// QuestOf returns the earlier. Null means the template's object has no Quest, and then nothing is
// listed.
Quest* TileManager::RecordQuest(TileComponentType type, std::int32_t reward, std::int32_t toGo, std::int32_t done) {
    Quest* quest = scene().Instantiate(questTemplate).GetComponent<Quest>();
    if (!quest) return nullptr;
    quest->ConstructQuest(type, reward, toGo, done);
    _createdQuestDict.emplace_back(quest);
    quest->StartQuest();
    return quest;
}

void TileManager::CreateQuest() {
    if (!_isTutorialComplete) return;
    if (_questSpawnRate.Get() == 0) return;
    Tile* tile = _currentTile.Get();
    if (!tile) return;

    std::array<int, 5> counts{};  // Farm, Forest, City, Road, Water
    for (const auto& [index, component] : tile->TileIndexComponentDict()) {
        // An empty component becomes kind 0, which the range check below leaves out of the count.
        const int kind = component ? static_cast<int>(component->GetTileComponentType()) : 0;
        if (kind >= 1 && kind <= 5) ++counts[static_cast<size_t>(kind - 1)];
    }
    // The first kind with the strictly highest count; Farm when there is none.
    const auto most = std::max_element(counts.begin(), counts.end());
    // Kinds start at 1 and the array at 0: counts of 1, 3, 3, 0, 2 give index 1 and so kind 2,
    // Forest.
    const auto type = static_cast<TileComponentType>(1 + (most - counts.begin()));
    if (QuestOf(type)) return;

    const int divisor = engine::Random::Global().Range(5, 15);
    // Whole division: 60 tiles with a divisor of 10 ask for 6, while 4 tiles give 0 and the goal
    // rises to MinQuestGoal.
    const int byBoard = static_cast<int>(_tileGridDict.size()) / divisor;
    RecordQuest(type, QuestRewardTileCount, std::max(byBoard, MinQuestGoal), 0);
}

Quest* TileManager::CreateQuest(std::int32_t count, TileComponentType questType) {
    return RecordQuest(questType, QuestRewardTileCount, count, 0);
}

Quest* TileManager::CreateQuest(const QuestSavedData& questData) {
    if (!_isTutorialComplete) return nullptr;
    // The save holds the total and the part done, but RecordQuest wants what is left: 10 in total
    // with 4 done becomes 6 to go and 4 done.
    return RecordQuest(static_cast<TileComponentType>(questData.questElementType), questData.questTileRewardCount,
                       questData.totalQuestCount - questData.completedQuestCount, questData.completedQuestCount);
}

void TileManager::LoadQuestsFromSave() {
    if (!_isTutorialComplete || !_gameManager) return;
    // The save manager has dropped broken entries when it read the file.
    for (const QuestSavedData& quest : _gameManager->ActiveSaveData().questDataList) CreateQuest(quest);
}

void TileManager::CheckQuest(TileComponentType componentType) {
    if (Quest* quest = QuestOf(componentType)) quest->IncreaseProgressText(1);
}

void TileManager::CheckCurrentQuestList(TileComponentType type, std::int32_t connectedTileElement) {
    if (Quest* quest = QuestOf(type)) quest->ProgressQuest(connectedTileElement);
}

void TileManager::ClearQuestProgresses() {
    // Quests() returns a copy, so the loop stays valid even if a call changes the list.
    for (Quest* quest : Quests()) {
        quest->ClearProgressText();
        quest->HideProgressText();
    }
}

void TileManager::RemoveQuest(TileComponentType componentType) {
    _createdQuestDict.erase(std::remove_if(_createdQuestDict.begin(), _createdQuestDict.end(),
                                           [componentType](const engine::Ref<Quest>& quest) {
                                               // Entries whose quest is gone are swept out along
                                               // with the kind asked for.
                                               return !quest || quest->QuestType == componentType;
                                           }),
                            _createdQuestDict.end());
}

}  // namespace game::board
