/*
 * Forwards a level's win or fail to the UI manager found through the hooks, and does nothing when
 * none is found.
 */
#include "framework/LevelMono.h"

#include "framework/BaseUIManager.h"
#include "framework/GameManagerHooks.h"

namespace brenvo_core {
namespace {

BaseUIManager* GameUi() {
    game::GameManager* gm = GameManagerHooks::Find();
    // Find() guards only its own hook, so uiManagerOf needs this separate test.
    return gm && GameManagerHooks::uiManagerOf ? GameManagerHooks::uiManagerOf(*gm) : nullptr;
}

}  // namespace

void LevelMono::FireLevelWinCase() {
    if (BaseUIManager* ui = GameUi()) ui->ShowWinCase();
}

void LevelMono::FireLevelFailCase() {
    if (BaseUIManager* ui = GameUi()) ui->ShowFailCase();
}

}  // namespace brenvo_core
