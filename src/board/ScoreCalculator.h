#pragma once
// The score of the placement being evaluated, summed by the score wave over
// the linked elements.
#include <cstdint>

namespace game::board {

class ScoreCalculator {
public:
    static void AddScore(std::int32_t value) { _calculatedScore += value; }
    static void ResetScore() { _calculatedScore = 0; }
    static std::int32_t GetScore() { return _calculatedScore; }

private:
    static inline std::int32_t _calculatedScore = 0;
};

}  // namespace game::board
