/*
 * The transitions object creates and owns both states and offers the first as the default; it
 * defines no transitions, so nothing here leads to the second. Both states keep a reference to the
 * game manager, which must outlive them.
 */
#pragma once
// The game manager's state table: two placeholder states; the machine stays
// in FirstState for the whole run.
#include <memory>

#include "framework/BaseTransitions.h"
#include "framework/IState.h"

namespace game {

// Declared only, because GameManager.h includes this header and references need no full type.
class GameManager;

class FirstState : public brenvo_core::IState {
public:
    explicit FirstState(GameManager& gameManager) : _baseGameManager(gameManager) {}
    void OnEnter() override {}
    void OnExit() override {}
    void Tick() override {}

private:
    [[maybe_unused]] GameManager& _baseGameManager;
};

class SecondState : public brenvo_core::IState {
public:
    explicit SecondState(GameManager& gameManager) : _baseGameManager(gameManager) {}
    void OnEnter() override {}
    void OnExit() override {}
    void Tick() override {}

private:
    [[maybe_unused]] GameManager& _baseGameManager;
};

class GameManagerTransitions : public brenvo_core::BaseTransitions<GameManager> {
public:
    explicit GameManagerTransitions(GameManager& context);

protected:
    // Null until InitStatesObjects has run; the pointer stays owned by this object.
    brenvo_core::IState* GetDefaultState() override { return _firstState.get(); }
    void InitStatesObjects() override;
    void DefineTransitions() override {}
    void DefineAnyTransitions() override {}

private:
    std::unique_ptr<brenvo_core::IState> _firstState;
    std::unique_ptr<brenvo_core::IState> _secondState;
};

}  // namespace game
