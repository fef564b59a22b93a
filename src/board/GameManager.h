#pragma once
// This game's manager and the entry point of the game scene. When created it
// loads the save record (or writes a fresh one), runs the event binders and
// enters its state machine. It owns the save record for the life of the scene:
// the board changes ActiveSaveData() in place and writes it with SaveGame().
#include <memory>

#include "framework/ActiveSaveData.h"
#include "board/LocalDiskSaveManager.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "framework/AudioManager.h"
#include "framework/BaseGameManager.h"
#include "framework/CameraManager.h"
#include "framework/DebugCanvas.h"
#include "board/GameManagerTransitions.h"
#include "framework/HapticManager.h"
#include "framework/InputManager.h"
#include "framework/Level.h"
#include "framework/LevelManager.h"
#include "framework/PoolManager.h"
#include "framework/ScoreManager.h"
#include "framework/SettingsManager.h"
#include "board/UIManager.h"
#include "board/UpgradeManager.h"
#include "monetization/ReviewHost.h"

namespace game {

using GameManagerBase =
    brenvo_core::BaseGameManager<LevelManager, UIManager, ActiveSaveData, brenvo_core::UpgradeManager,
                                 brenvo_core::CameraManager, brenvo_core::InputManager, brenvo_core::ScoreManager,
                                 brenvo_core::HapticManager, brenvo_core::PoolManager, LocalDiskSaveManager>;

class GameManager : public GameManagerBase, public brenvo_core::ReviewHost {
public:
    static constexpr const char* LoadingSceneName = "Loading_Scene";
    // Copies in the preferences of what a returning player must never lose:
    // when no save file can be read at all, the game starts from them rather
    // than from the tutorial.
    static constexpr const char* TutorialCompleteKey = "BrenvoTutorialComplete";
    static constexpr const char* HighScoreKey = "BrenvoHighScore";

    void Awake() override;
    // Play time counts towards an interstitial from the first frame.
    void Start() override;
    void Initialize() override;

    // Writes the whole save record; false when it could not be written.
    bool SaveGame() override;
    // The save after each move: what the move changed, written on a worker thread.
    void SaveMove(const RecordChange& change);

    // The replay button: wipes the game from the save and starts over from the loading scene.
    void RestartGame(const void* sender, const engine::EventArgs& args);
    void ExecuteWinCaseSaveActions();
    void ExecuteFailCaseSaveActions();
    void CalculateScoreForSave();
    void LoadNextLevel();
    void LoadRestartLevel();

    // The store review's view of the save record.
    bool RatingPopupShown() override { return ActiveSaveData().ratingPopupShown; }
    void MarkRatingPopupShown() override { ActiveSaveData().ratingPopupShown = true; }
    engine::Scene& ReviewScene() override { return scene(); }

    brenvo_core::DebugCanvas* DebugCanvas() const { return _debugCanvas.Get(); }
    brenvo_core::AudioManager* AudioManager() const { return _audioManager.Get(); }
    brenvo_core::SettingsManager* SettingsManager() const { return _settingsManager.Get(); }
    void SetSettingsManager(brenvo_core::SettingsManager* settings) { _settingsManager = settings; }

private:
    void InitializeDebugCanvas();
    void KeepWhatOutlivesTheSave();
    void CalculateLevelIndexForSave();
    void CalculateLevelNumberForSave();
    engine::Routine NextLevelRoutine();
    engine::Routine WaitForFadeAndLoadLevel();

    bool _isInitialized = false;
    engine::Ref<brenvo_core::DebugCanvas> _debugCanvas;
    engine::Ref<brenvo_core::AudioManager> _audioManager;
    engine::Ref<brenvo_core::SettingsManager> _settingsManager;
    std::unique_ptr<GameManagerTransitions> _transitions;
};

}  // namespace game
