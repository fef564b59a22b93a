#include "framework/ScoreManager.h"

namespace brenvo_core {

void ScoreManager::IncreaseScore(std::int32_t valueToIncrease) {
    _gameScore += valueToIncrease;
    _levelScore += valueToIncrease;
    OnScoreIncreased.Raise(this);
}

void ScoreManager::DecreaseScore(std::int32_t valueToDecrease) {
    _gameScore -= valueToDecrease;
    _levelScore -= valueToDecrease;
    if (_levelScore < 0) _levelScore = 0;
    OnScoreDecreased.Raise(this);
}

}  // namespace brenvo_core
