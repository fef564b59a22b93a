/*
 * Builds the state table from this constructor, since virtual calls made in the base constructor
 * would miss these overrides.
 */
#include "board/GameManagerTransitions.h"

namespace game {

GameManagerTransitions::GameManagerTransitions(GameManager& context) : BaseTransitions(context) { Build(); }

void GameManagerTransitions::InitStatesObjects() {
    _firstState = std::make_unique<FirstState>(Context);
    _secondState = std::make_unique<SecondState>(Context);
}

}  // namespace game
