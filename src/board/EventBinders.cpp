/*
 * Connects the game manager to its subsystems through event handlers and moves the saved game in
 * and out of them. A factory list fixes the order of the binders; a binder that has something to
 * connect casts the object it is given to GameManager and subscribes to the events of one
 * subsystem. The handlers hold a plain pointer or reference to the manager and ask it for the
 * subsystems when they fire. The manager's active save record is the shared state: it is read when
 * initialization ends and before each level load, and written back by some handlers.
 */
#include "board/EventBinders.h"

#include <memory>
#include <string>

#include "framework/PlayerPrefsData.h"
#include "engine/MathUtil.h"
#include "engine/UiImage.h"
#include "board/GameManager.h"
#include "framework/LevelMono.h"
#include "framework/Singleton.h"
#include "framework/FunnelSetter.h"
#include "monetization/PublisherEvents.h"

namespace brenvo_core {

// The binding order: audio, game manager, input, level, score, display, upgrade.
template <> const std::vector<ImplementationList<IGameManagerEventBinder>::Factory>&
ImplementationList<IGameManagerEventBinder>::Types() {
    // Built on the first call and kept for the process. The entries are factories, so the list
    // holds no binders, and each call of an entry makes a new one.
    static const std::vector<Factory> types = {
        [] { return std::shared_ptr<IGameManagerEventBinder>(std::make_shared<game::AudioManagerEventBinding>()); },
        [] { return std::shared_ptr<IGameManagerEventBinder>(std::make_shared<game::GameManagerEventBinding>()); },
        [] { return std::shared_ptr<IGameManagerEventBinder>(std::make_shared<game::InputManagerEventBinding>()); },
        [] { return std::shared_ptr<IGameManagerEventBinder>(std::make_shared<game::LevelManagerEventBinding>()); },
        [] { return std::shared_ptr<IGameManagerEventBinder>(std::make_shared<game::ScoreManagerEventBinding>()); },
        [] { return std::shared_ptr<IGameManagerEventBinder>(std::make_shared<game::UIManagerEventBinding>()); },
        [] { return std::shared_ptr<IGameManagerEventBinder>(std::make_shared<game::UpgradeManagerEventBinding>()); },
    };
    return types;
}

}  // namespace brenvo_core

namespace game {
namespace {

using brenvo_core::Singleton;

// Both texts are redrawn from the current totals, so the same function serves increases and
// decreases and needs nothing from the event's arguments.
void ShowScores(GameManager& gm) {
    auto* score = gm.ScoreManager();
    gm.UIManager()->SetGameScoreText(std::to_string(score->GameScore()));
    gm.UIManager()->SetLevelScoreText(std::to_string(score->LevelScore()));
}

// The display's vibration button: gray while vibration is off, white while on.
void ColourHapticButton(GameManager& gm) {
    // A missing button or image is passed over, but the display and the haptic manager must exist;
    // both callers test them first.
    engine::UiButton* button = gm.UIManager()->HapticButton();
    engine::UiImage* image = button ? button->GetComponent<engine::UiImage>() : nullptr;
    if (image) image->color = gm.HapticManager()->IsDisable() ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1);
}

// Runs once, when the game manager has initialized: puts the saved game back.
void RestoreGame(GameManager& gm) {
    // A reference to the manager's own record, not a copy, so later changes to the save are seen
    // through it.
    ActiveSaveData& save = gm.ActiveSaveData();
    if (auto* score = gm.ScoreManager()) {
        score->SetScore(save.score);
        gm.UIManager()->SetGameScoreText(std::to_string(score->GameScore()));
    }
    if (auto* levels = gm.LevelManager()) {
        // The random flag, the history and the index go in before LoadLevel, so the load starts
        // from the restored state. With a saved index of 7 and a specific level 2 asked for, the
        // current index is set to 7 and then level 2 is loaded.
        levels->SetIsRandom(save.isRandom);
        levels->SetPreviousLevelList(save.previousLevelIndexList);
        levels->SetCurrentLevelIndex(save.levelIndex);
        levels->LoadLevel(levels->PlaySpecificLevel() ? levels->LevelToPlay() : save.levelIndex);
    }

    // The manager's pointer is set first and then read back. With no settings panel in the scene,
    // the branch at the end sets up the display's own vibration button instead.
    gm.SetSettingsManager(Singleton::Get<brenvo_core::SettingsManager>());
    if (auto* settings = gm.SettingsManager()) {
        settings->SetButtonStatusOnInitialize(PlayerPrefsData{}, gm.AudioManager(), gm.HapticManager());
        // The audio manager takes the panel's state first, and the value it then reports is what
        // gets stored in the preferences. The captured panel and manager must still exist whenever
        // the event fires.
        settings->OnSoundButtonClicked.Add([&gm, settings](const void*, const engine::EventArgs&) {
            if (auto* audio = gm.AudioManager()) {
                audio->SetDisableAudio(settings->SoundDisabled());
                PlayerPrefsData{}.SetSoundDisabled(audio->DisableAudio());
            }
        });
        settings->OnHapticButtonClicked.Add([&gm, settings](const void*, const engine::EventArgs&) {
            if (auto* haptic = gm.HapticManager()) {
                haptic->SetIsDisable(settings->HapticDisabled());
                PlayerPrefsData{}.SetHapticDisabled(haptic->IsDisable());
            }
        });
        // Gives touches back when the panel closes; the display's OnAnotherUI handler is what
        // turns them off.
        settings->OnExitButtonClicked.Add([&gm](const void*, const engine::EventArgs&) {
            if (auto* input = gm.InputManager()) input->SetDisableInput(false);
        });
        settings->gameObject().SetActive(false);  // the panel starts closed
    } else if (auto* haptic = gm.HapticManager(); haptic && gm.UIManager()) {
        // Here the starting state comes from the save record rather than from the player
        // preferences, matching the display's button handler, which writes its changes to that
        // record.
        haptic->SetButtonStatusOnInitialize(save);
        ColourHapticButton(gm);
    }

    FunnelSetter::Init(&save, 5);
}

// Before every level load: forget the old level and show the saved numbers.
void PrepareLevelLoad(GameManager& gm) {
    // The cached level has to go before the load, so that the Get in the after-load handler can
    // pick up the new object.
    Singleton::Remove<Level>();
    ActiveSaveData& save = gm.ActiveSaveData();
    if (auto* upgrades = gm.UpgradeManager()) {
        // With no saved upgrades the load event is skipped, but activation fires either way, and
        // after loading when both happen.
        if (!save.allUpgradeSaveDataList.empty()) upgrades->FireOnLoadUpgrades();
        upgrades->FireOnActivateUpgrades();
    }
    if (auto* score = gm.ScoreManager()) {
        // Points not yet written to the save are dropped: with 120 saved and 150 on the counter,
        // the score goes back to 120.
        score->SetScore(save.score);
        score->ResetLevelScore();
        gm.UIManager()->SetGameScoreText(std::to_string(score->GameScore()));
    }
    gm.LevelManager()->SetCurrentLevelIndex(save.levelIndex);
    // The saved number counts from zero: a saved 4 is shown as level 5.
    gm.UIManager()->SetLevelText(std::to_string(engine::SaturatingAdd(save.levelNumber, 1)));
    // The history goes from the level manager into the save here, the opposite direction to
    // RestoreGame.
    save.SetPreviousLevelList(gm.LevelManager()->PreviousLevelList());
}

}  // namespace

// Binders act only for this game's manager; anything else is left alone.

void AudioManagerEventBinding::Bind(engine::Object* /*state*/) {
    // The audio manager's clip events have no listeners in this game.
}

// The cast yields null for a null object as well as for another type, so both are ignored.
// Restoring waits for the event because it needs the subsystems that initialization sets up.
void GameManagerEventBinding::Bind(engine::Object* state) {
    auto* gm = dynamic_cast<GameManager*>(state);
    if (!gm) return;
    gm->OnInitializeEnd.Add([gm](const void*, const engine::EventArgs&) { RestoreGame(*gm); });
}

void InputManagerEventBinding::Bind(engine::Object* /*state*/) {
    // The game manager does not react to touches; the board and camera subscribe themselves.
}

// The level manager must already be there when this runs; if it is not, nothing is subscribed and
// this binder does not try again.
void LevelManagerEventBinding::Bind(engine::Object* state) {
    auto* gm = dynamic_cast<GameManager*>(state);
    if (!gm || !gm->LevelManager()) return;
    gm->LevelManager()->OnBeforeLevelLoad.Add([gm](const void*, const engine::EventArgs&) { PrepareLevelLoad(*gm); });
    gm->LevelManager()->OnAfterLevelLoad.Add([gm](const void*, const brenvo_core::AfterLevelLoadEventArgs&) {
        gm->UIManager()->ShowInGameUI();
        Singleton::Get<Level>();  // caches the new level object
    });
}

void ScoreManagerEventBinding::Bind(engine::Object* state) {
    auto* gm = dynamic_cast<GameManager*>(state);
    if (!gm || !gm->ScoreManager()) return;
    gm->ScoreManager()->OnScoreIncreased.Add([gm](const void*, const engine::EventArgs&) { ShowScores(*gm); });
    gm->ScoreManager()->OnScoreDecreased.Add([gm](const void*, const engine::EventArgs&) { ShowScores(*gm); });
}

void UIManagerEventBinding::Bind(engine::Object* state) {
    auto* gm = dynamic_cast<GameManager*>(state);
    if (!gm || !gm->UIManager()) return;
    UIManager* ui = gm->UIManager();
    ui->OnNextButtonClicked.Add([gm](const void*, const engine::EventArgs&) { gm->LoadNextLevel(); });
    ui->OnRestartButtonClicked.Add([gm](const void*, const engine::EventArgs&) { gm->LoadRestartLevel(); });
    ui->OnWinCase.Add([gm](const void*, const engine::EventArgs&) {
        if (auto* debug = gm->DebugCanvas()) debug->ListenStopTimer();
        // Reported with the number from before the save step, like the fail event.
        brenvo_core::PublisherEvents::LevelCompleted(engine::SaturatingAdd(gm->ActiveSaveData().levelNumber, 1));
        gm->ExecuteWinCaseSaveActions();
    });
    // The number is read after the save step here, so it matches the one the win event would
    // report just as long as ExecuteFailCaseSaveActions leaves levelNumber alone.
    ui->OnFailCase.Add([gm](const void*, const engine::EventArgs&) {
        if (auto* debug = gm->DebugCanvas()) debug->ListenStopTimer();
        gm->ExecuteFailCaseSaveActions();
        brenvo_core::PublisherEvents::LevelFailed(engine::SaturatingAdd(gm->ActiveSaveData().levelNumber, 1));
    });
    ui->OnAnotherUI.Add([gm](const void*, const engine::EventArgs&) {
        if (auto* input = gm->InputManager()) input->SetDisableInput(true);
    });
    ui->OnHapticButtonClicked.Add([gm](const void*, const engine::EventArgs&) {
        auto* haptic = gm->HapticManager();
        if (!haptic || !gm->UIManager()) return;
        // The manager is switched first because the save field and the button's colour are both
        // taken from its new state.
        haptic->SetIsDisable(!haptic->IsDisable());
        gm->ActiveSaveData().hapticDisabled = haptic->IsDisable();  // reaches the disk with the next save
        ColourHapticButton(*gm);
    });
}

void UpgradeManagerEventBinding::Bind(engine::Object* state) {
    auto* gm = dynamic_cast<GameManager*>(state);
    if (!gm || !gm->UpgradeManager()) return;
    // The saved list is looked up when the event fires, not when binding, so each level load
    // passes on the upgrades saved by then.
    gm->UpgradeManager()->OnLoadUpgrades.Add(
        [gm](const void*, const engine::EventArgs&) { gm->UpgradeManager()->LoadAllUpgrades(gm->ActiveSaveData().allUpgradeSaveDataList); });
}

}  // namespace game
