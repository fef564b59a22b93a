/*
 * Swaps the level object in the scene. Each load ends in LoadLevel(int), which records the index,
 * raises OnBeforeLevelLoad, destroys the old object, creates the new one and raises
 * OnAfterLevelLoad. The other load methods only pick the index, and playSpecificLevel makes them
 * pick levelToPlay. They share _currentLevelIndex, which also selects the template itself while
 * the random list is in use.
 */
#include "framework/BaseLevelManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace brenvo_core {

int BaseLevelManager::RandomizeLevelIndex() {
    // The random list is walked in order and wraps: with 3 entries, index 1 gives 2 and index 2
    // gives 0.
    if (!randomLevelList.empty()) {
        const int next = _currentLevelIndex + 1;
        _currentLevelIndex = next >= static_cast<int>(randomLevelList.size()) ? 0 : next;
        return _currentLevelIndex;
    }
    // Needs an index other than the current one from tutorialLevelCount on;
    // without one the current index is kept rather than drawing forever.
    const int count = static_cast<int>(levelList.size());
    const int first = std::max(0, tutorialLevelCount);
    // With 4 levels and tutorialLevelCount 3, only index 3 can be drawn: from index 0 that is a
    // change, from index 3 it is not.
    const bool hasOther = count - first > 1 || (count - first == 1 && _currentLevelIndex != first);
    if (count <= 1 || !hasOther) return _currentLevelIndex;
    int draw = _currentLevelIndex;
    while (draw == _currentLevelIndex) draw = engine::Engine::Current().Random().Range(first, count);
    return draw;
}

void BaseLevelManager::LoadLevel() { LoadLevel(playSpecificLevel ? levelToPlay : _currentLevelIndex); }

void BaseLevelManager::LoadNextLevel() {
    if (playSpecificLevel) {
        LoadLevel(levelToPlay);
        return;
    }
    const int next = _currentLevelIndex + 1;
    if (next >= static_cast<int>(levelList.size())) throw std::invalid_argument("There is no next level.");
    // Stored after the check, so a failed call keeps the old index, and before the load, which
    // reads it when the random list is in use.
    _currentLevelIndex = next;
    LoadLevel(next);
}

void BaseLevelManager::LoadRandom() { LoadLevel(playSpecificLevel ? levelToPlay : RandomizeLevelIndex()); }

void BaseLevelManager::SetRandomLevelIndex() { _currentLevelIndex = RandomizeLevelIndex(); }

void BaseLevelManager::LoadLevel(int levelIndex) {
    // The history keeps up to previousLevelCount distinct indices, oldest first.
    const bool known = std::find(previousLevelList.begin(), previousLevelList.end(), levelIndex) != previousLevelList.end();
    const int historySize = static_cast<int>(previousLevelList.size());
    // With previousLevelCount 2 and a history of 4, 7, loading 9 drops 4 and leaves 7, 9; loading
    // 7 again changes nothing.
    if (historySize >= previousLevelCount && !known && !previousLevelList.empty()) previousLevelList.pop_front();
    if (static_cast<int>(previousLevelList.size()) <= previousLevelCount && !known && previousLevelCount != 0)
        previousLevelList.push_back(levelIndex);

    // Raised before the destroy, so handlers can still reach the old level through CurrentLevel().
    OnBeforeLevelLoad.Raise(this);
    DestroyCurrentLevel();

    const bool useRandomList = _isRandom && !randomLevelList.empty();
    const std::vector<engine::Template>& list = useRandomList ? randomLevelList : levelList;
    const int index = useRandomList ? _currentLevelIndex : levelIndex;
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range("Level index " + std::to_string(index) + " is outside the level list");

    engine::GameObject& level = scene().Instantiate(list[index], engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    _currentLevel = level.GetComponent<LevelMono>();
    if (!OnAfterLevelLoad.Empty()) OnAfterLevelLoad.Raise(this, AfterLevelLoadEventArgs(_currentLevel.Get()));
}

void BaseLevelManager::DestroyCurrentLevel() {
    if (LevelMono* level = _currentLevel.Get()) engine::Destroy(level->gameObject());
    _currentLevel.Reset();
}

}  // namespace brenvo_core
