#pragma once
// Creates the level object from a list of level templates, in order or at
// random, and remembers the most recently loaded level indices.
#include <deque>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "framework/GameEventArgs.h"
#include "framework/IInitializable.h"
#include "framework/LevelMono.h"

namespace brenvo_core {

class BaseLevelManager : public engine::Component, public IInitializable {
public:
    void Initialize() override {}

    bool PlaySpecificLevel() const { return playSpecificLevel; }
    const std::vector<engine::Template>& LevelList() const { return levelList; }
    int LevelToPlay() const { return levelToPlay; }
    void SetLevelToPlay(int index) { levelToPlay = index; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    void SetCurrentLevelIndex(int index) { _currentLevelIndex = index; }
    bool IsRandom() const { return _isRandom; }
    void SetIsRandom(bool random) { _isRandom = random; }
    const std::deque<int>& PreviousLevelList() const { return previousLevelList; }
    void SetPreviousLevelList(const std::deque<int>& list) { previousLevelList = list; }
    LevelMono* CurrentLevel() const { return _currentLevel.Get(); }

    // levelToPlay in the test mode, else the current index.
    void LoadLevel();
    // Replaces the level object in the scene with a copy of the level at index;
    // an index outside the list throws std::out_of_range.
    void LoadLevel(int levelIndex);
    // Throws std::invalid_argument "There is no next level." past the last level.
    void LoadNextLevel();
    void LoadRandom();
    // The next level index for random order (stored only for the random list).
    int RandomizeLevelIndex();
    void SetRandomLevelIndex();
    void DestroyCurrentLevel();

    engine::Event<> OnBeforeLevelLoad;
    engine::Event<AfterLevelLoadEventArgs> OnAfterLevelLoad;

    // Editor values.
    bool playSpecificLevel = false;
    std::vector<engine::Template> levelList;
    std::vector<engine::Template> randomLevelList;
    int levelToPlay = 0;
    int tutorialLevelCount = 0;
    int previousLevelCount = 0;
    std::deque<int> previousLevelList;

private:
    engine::Ref<LevelMono> _currentLevel;
    int _currentLevelIndex = 0;
    bool _isRandom = false;
};

}  // namespace brenvo_core
