#pragma once
// Loads levels from an ordered list of level templates, in order or at random.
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

    // The next level index for random order (stored only for the random list).
    int RandomizeLevelIndex();
    void SetRandomLevelIndex();
    void DestroyCurrentLevel();
    // Replaces the level object in the scene with a copy of the level at index.
    void LoadLevel(int index);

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

namespace game {

class LevelManager : public brenvo_core::BaseLevelManager {};

}  // namespace game
