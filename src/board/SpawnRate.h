#pragma once
// A weighted bag over the indices 0..n-1: every draw takes one unit of the
// drawn index out, and the bag refills to its initial counts when it is
// empty, so over many draws the indices come out in fixed proportions.
#include <map>
#include <vector>

namespace game::board {

class SpawnRate {
public:
    // counts[k] is the number of units of index k in a full bag.
    explicit SpawnRate(const std::vector<int>& counts);

    // A draw weighted by the remaining counts.
    int Get();
    // Sets the weights, one per index, of the next GetWithRatio.
    void SetNewRatio(const std::vector<int>& percents);
    // A draw weighted by the set weights among the indices still in the bag;
    // when all of those weigh 0, their remaining counts serve as weights.
    int GetWithRatio();
    // Refills the bag to its initial counts.
    void Reset();

private:
    void TakeOut(int index);

    std::map<int, int> _spawnRateDict;       // remaining units per index
    std::map<int, int> _spawnRateConstDict;  // units per index in a full bag
    std::vector<int> _weightedIndexList;     // scratch for GetWithRatio
    std::vector<int> _currentRatioList;
    int _currentCount = 0;  // draws taken from the current filling
    int _maxCount = 0;      // units in a full bag
};

}  // namespace game::board
