#pragma once
// The running score of the game and of the current level.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class ScoreManager : public engine::Component, public IInitializable {
public:
    void Initialize() override {}

    std::int32_t GameScore() const { return _gameScore; }
    std::int32_t LevelScore() const { return _levelScore; }

    void IncreaseScore(std::int32_t valueToIncrease);
    // The level score never goes below 0; the game score may.
    void DecreaseScore(std::int32_t valueToDecrease);
    void SetScore(std::int32_t valueToSet) { _gameScore = valueToSet; }
    void ResetLevelScore() { _levelScore = 0; }

    engine::Event<> OnScoreIncreased;
    engine::Event<> OnScoreDecreased;

    bool startWithScore = false;   // editor values the game does not read
    std::int32_t scoreToStart = 0;

private:
    std::int32_t _gameScore = 0;
    std::int32_t _levelScore = 0;
};

}  // namespace brenvo_core
