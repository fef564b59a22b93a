#pragma once
// The score of one placement, summed by its score wave over the linked
// elements. The placement owns one and hands it to the wave it starts.
#include <cstdint>

namespace game::board {

class ScoreCalculator {
public:
    void AddScore(std::int32_t value) { _calculatedScore += value; }
    void ResetScore() { _calculatedScore = 0; }
    std::int32_t GetScore() const { return _calculatedScore; }

private:
    std::int32_t _calculatedScore = 0;
};

}  // namespace game::board
