/*
 * Changes the game and level scores together with saturating sums, and raises the matching event
 * once both are final.
 */
#include "framework/ScoreManager.h"

#include "engine/MathUtil.h"

namespace brenvo_core {

void ScoreManager::IncreaseScore(std::int32_t valueToIncrease) {
    _gameScore = engine::SaturatingAdd(_gameScore, valueToIncrease);
    _levelScore = engine::SaturatingAdd(_levelScore, valueToIncrease);
    OnScoreIncreased.Raise(this);
}

void ScoreManager::DecreaseScore(std::int32_t valueToDecrease) {
    // INT32_MIN has no positive counterpart and negating it would overflow, so INT32_MAX is used.
    const std::int32_t negated = valueToDecrease == INT32_MIN ? INT32_MAX : -valueToDecrease;
    _gameScore = engine::SaturatingAdd(_gameScore, negated);
    _levelScore = engine::SaturatingAdd(_levelScore, negated);
    if (_levelScore < 0) _levelScore = 0;
    OnScoreDecreased.Raise(this);
}

}  // namespace brenvo_core
