/*
 * Counts button presses and reports level starts and completions to the publisher's analytics.
 * Init loads the count and the level, so it has to run before the first UpdateFunnel. Each
 * UpdateFunnel advances the count and, on a multiple of _modCount, goes through LevelUp to Save.
 * The state is static, shared by the whole program.
 */
#include "framework/FunnelSetter.h"

#include "framework/ActiveSaveData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MathUtil.h"
#include "monetization/PublisherEvents.h"

namespace game {
namespace {

engine::Preferences& Prefs() { return engine::Engine::Current().Preferences(); }

}  // namespace

void FunnelSetter::Init(ActiveSaveData* activeSaveData, int targetModCount) {
    _activeSaveData = activeSaveData;
    _currentCount = activeSaveData ? activeSaveData->currentCount : 0;
    // A count of 0 or less would never complete a level (and 0 divides by zero).
    if (targetModCount <= 0) {
        engine::Log::Error("FunnelSetter needs a positive placements-per-level count, got " +
                           std::to_string(targetModCount) + "; using 1");
        targetModCount = 1;
    }
    _modCount = targetModCount;
    if (Prefs().HasKey(LevelKey)) {
        _initialLevelIndex = Prefs().GetInt(LevelKey, 0);
    } else {
        _initialLevelIndex = 1;
        Prefs().SetInt(LevelKey, 1);
    }
    // Holds back the opening start report until the first press.
    _isFirstUpdate = true;
}

void FunnelSetter::UpdateFunnel() {
    if (_isFirstUpdate) {
        const int levelNumber = _activeSaveData ? _activeSaveData->levelNumber : 0;
        brenvo_core::PublisherEvents::LevelStarted(engine::SaturatingAdd(levelNumber, _initialLevelIndex));
        _isFirstUpdate = false;
    }
    _currentCount = engine::SaturatingAdd(_currentCount, 1);
    if (_activeSaveData) _activeSaveData->currentCount = _currentCount;
    // With _modCount 2 and a restored count of 3, the next press makes 4 and completes a level.
    if (_currentCount % _modCount == 0) LevelUp();
}

void FunnelSetter::LevelUp() {
    // Read again because Save stores the next level without changing this field. With 3 stored, 3
    // is completed, 4 started and 4 stored.
    _initialLevelIndex = Prefs().GetInt(LevelKey, 0);
    brenvo_core::PublisherEvents::LevelCompleted(_initialLevelIndex);
    brenvo_core::PublisherEvents::LevelStarted(engine::SaturatingAdd(_initialLevelIndex, 1));
    Save();
}

void FunnelSetter::Save() { Prefs().SetInt(LevelKey, _initialLevelIndex + 1); }

}  // namespace game
