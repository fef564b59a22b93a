/*
 * Passes a level's win or fail on to the UI manager of the registered game manager, doing nothing
 * when either is null.
 */
#include "framework/LevelMono.h"

#include "framework/GameManager.h"
#include "framework/Singleton.h"

namespace brenvo_core {

void LevelMono::FireLevelWinCase() {
    if (auto* gm = Singleton::Get<game::GameManager>(); gm && gm->UIManager()) gm->UIManager()->ShowWinCase();
}

void LevelMono::FireLevelFailCase() {
    if (auto* gm = Singleton::Get<game::GameManager>(); gm && gm->UIManager()) gm->UIManager()->ShowFailCase();
}

}  // namespace brenvo_core
