/*
 * Turns the save record into a running game and writes wins, failures and restarts back to it.
 * Awake drives the set-up: the base class ends its own Awake by calling Initialize, which must
 * install the record before the base initialization goes on to use it. Later the save actions
 * update the record, and the load routines read levelIndex from it, so a win has to be saved
 * before the next level is loaded.
 */
#include "board/GameManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/MathUtil.h"
#include "framework/GameManagerHooks.h"
#include "framework/Singleton.h"
#include "framework/StateMachineExtension.h"
#include "monetization/AdsManager.h"
#include "monetization/PublisherEvents.h"

namespace game {

using brenvo_core::Singleton;

namespace {

// The floors below reach the game manager through these hooks.
const bool kHooksInstalled = [] {
    // Runs while statics are initialized, so each lambda finds or receives the manager when it is
    // called instead of capturing one.
    brenvo_core::GameManagerHooks::find = [] { return Singleton::Get<GameManager>(); };
    brenvo_core::GameManagerHooks::audioManagerOf = [](GameManager& gm) { return gm.AudioManager(); };
    brenvo_core::GameManagerHooks::uiManagerOf = [](GameManager& gm) -> brenvo_core::BaseUIManager* {
        return gm.UIManager();
    };
    brenvo_core::PublisherEvents::SetReviewHostLookup(
        []() -> brenvo_core::ReviewHost* { return Singleton::Get<GameManager>(); });
    return true;
}();

}  // namespace

void GameManager::Awake() {
    // Set before the base Awake, so that the audioManagerOf hook already has its answer while
    // Initialize runs.
    _audioManager = Singleton::Get<brenvo_core::AudioManager>();
    GameManagerBase::Awake();  // ends with Initialize()
    InitializeDebugCanvas();
    // Kept in a member because it owns the state objects that are registered with the state
    // machine.
    _transitions = std::make_unique<GameManagerTransitions>(*this);
    brenvo_core::StateMachineExtension::RegisterStates(StateMachine, *_transitions);
}

void GameManager::Start() {
    if (AdsManager* ads = AdsManager::Instance()) ads->StartInterAdTimer();
}

void GameManager::Initialize() {
    // A second run would replace the record in use and subscribe the replay button twice.
    if (_isInitialized) return;
    std::optional<::game::ActiveSaveData> loaded;
    // In the app every save is written on the file worker, the first one too.
    if (InGameSaveManager()) InGameSaveManager()->UseBackgroundWriter(engine::Engine::Current().FileWriter());
    if (InGameSaveManager()) loaded = InGameSaveManager()->Load();
    if (!loaded) {
        // No save, or none that reads: what survives in the preferences is kept.
        const engine::Preferences& prefs = engine::Engine::Current().Preferences();
        loaded.emplace();
        loaded->isTutorialComplete = prefs.GetInt(TutorialCompleteKey, 0) != 0;
        // A missing key gives 0, and a negative stored score is raised to 0.
        loaded->highScore = std::max(0, prefs.GetInt(HighScoreKey, 0));
    }
    SetActiveSaveData(std::move(*loaded));
    // A first start creates the file, and a file that needed mending is
    // written mended; one read as it stands is not written again.
    if (InGameSaveManager() && InGameSaveManager()->FollowLoadedFile(ActiveSaveData())) {
        KeepWhatOutlivesTheSave();
        engine::Engine::Current().Preferences().Flush();
    } else {
        SaveGame();
    }

    GameManagerBase::Initialize();
    _isInitialized = true;
    if (UIManager()) UIManager()->OnReplayButtonClicked.Add([this](const void* sender, const engine::EventArgs& args) {
        RestartGame(sender, args);
    });
}

void GameManager::KeepWhatOutlivesTheSave() {
    engine::Preferences& prefs = engine::Engine::Current().Preferences();
    const int tutorialComplete = ActiveSaveData().isTutorialComplete ? 1 : 0;
    // The record decides: a copy is written only where it differs, and the caller does the
    // flushing.
    if (prefs.GetInt(TutorialCompleteKey, 0) != tutorialComplete) prefs.SetInt(TutorialCompleteKey, tutorialComplete);
    if (prefs.GetInt(HighScoreKey, 0) != ActiveSaveData().highScore) prefs.SetInt(HighScoreKey, ActiveSaveData().highScore);
}

bool GameManager::SaveGame() {
    // Counters kept in the preferences (the analytics funnel) land with the board they belong to.
    KeepWhatOutlivesTheSave();
    engine::Engine::Current().Preferences().Flush();
    // Without a save manager the result is false too, though the preferences have been flushed by
    // then.
    return InGameSaveManager() && InGameSaveManager()->Save(ActiveSaveData());
}

void GameManager::SaveMove(const RecordChange& change) {
    KeepWhatOutlivesTheSave();
    engine::Engine::Current().Preferences().Flush();
    if (InGameSaveManager()) InGameSaveManager()->SaveMove(ActiveSaveData(), change);
}

void GameManager::InitializeDebugCanvas() {
    _debugCanvas = Singleton::Get<brenvo_core::DebugCanvas>();
    if (_debugCanvas) _debugCanvas->SetGameManager(this);
}

void GameManager::RestartGame(const void* /*sender*/, const engine::EventArgs& /*args*/) {
    engine::Engine::Current().Tweens().KillAll(false);
    // The wiped record goes to the save before the loading scene is requested, because the next
    // start reads its game from there.
    ActiveSaveData().ResetValues();
    SaveGame();
    engine::Engine::Current().Scenes().LoadScene(LoadingSceneName);
}

void GameManager::ExecuteWinCaseSaveActions() {
    // A specifically chosen level leaves the save untouched, so regular progress stays where it
    // was.
    if (LevelManager()->PlaySpecificLevel()) return;
    CalculateLevelIndexForSave();
    CalculateScoreForSave();
    CalculateLevelNumberForSave();
    SaveGame();
}

void GameManager::ExecuteFailCaseSaveActions() {
    if (LevelManager()->PlaySpecificLevel()) return;
    // Only the score changes; levelIndex stays, so LoadRestartLevel loads the same saved level
    // again.
    CalculateScoreForSave();
    SaveGame();
}

void GameManager::CalculateLevelIndexForSave() {
    auto& save = ActiveSaveData();
    auto* levels = LevelManager();
    // With 10 levels, winning index 9 gives 9 + 1 == 10 and switches to random play, as index 10
    // would lie past the list; winning index 4 simply saves 5.
    const bool lastLevelWon = levels->CurrentLevelIndex() + 1 == static_cast<int>(levels->LevelList().size());
    if (lastLevelWon && !save.isRandom) {
        save.isRandom = true;
        levels->SetCurrentLevelIndex(-1);
        levels->SetIsRandom(true);
    }
    // Tested again because the block above may just have set it: the win that ends the list
    // already saves a random level.
    if (save.isRandom) {
        levels->SetRandomLevelIndex();
        save.levelIndex = levels->CurrentLevelIndex();
    } else {
        save.levelIndex = engine::SaturatingAdd(levels->CurrentLevelIndex(), 1);
    }
}

void GameManager::CalculateScoreForSave() {
    if (ScoreManager()) ActiveSaveData().score = ScoreManager()->GameScore();
}

void GameManager::CalculateLevelNumberForSave() {
    ActiveSaveData().levelNumber = engine::SaturatingAdd(ActiveSaveData().levelNumber, 1);
}

void GameManager::LoadNextLevel() { StartRoutine(NextLevelRoutine()); }

void GameManager::LoadRestartLevel() {
    if (brenvo_core::Fader* fader = UIManager()->Fader()) fader->FadeInOut();
    StartRoutine(WaitForFadeAndLoadLevel());
}

// Takes the same path as LoadRestartLevel, one frame later.
engine::Routine GameManager::NextLevelRoutine() {
    co_await engine::NextFrame{};
    if (brenvo_core::Fader* fader = UIManager()->Fader()) fader->FadeInOut();
    StartRoutine(WaitForFadeAndLoadLevel());
}

engine::Routine GameManager::WaitForFadeAndLoadLevel() {
    brenvo_core::Fader* fader = UIManager()->Fader();
    // The load waits for the fade-in and the hold after it: 0.5 s and 0.2 s, for example, make 0.7
    // s. Without a fader the wait is 0.
    co_await engine::WaitForSeconds{fader ? fader->fadeInDuration + fader->waitDuration : 0.0f};
    auto* levels = LevelManager();
    if (!levels) co_return;
    // Read after the wait, so a levelIndex saved in the meantime counts.
    levels->LoadLevel(levels->PlaySpecificLevel() ? levels->LevelToPlay() : ActiveSaveData().levelIndex);
}

}  // namespace game
