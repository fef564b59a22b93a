#include "board/SpawnRate.h"

#include "engine/Log.h"
#include "engine/Random.h"

namespace game::board {
namespace {
// The draw's random number: 0.01 to 1, both included.
float DrawPoint() { return engine::Random::Global().Range(0.01f, 1.0f); }
}  // namespace

SpawnRate::SpawnRate(const std::vector<int>& counts) {
    for (int k = 0; k < static_cast<int>(counts.size()); ++k) {
        _spawnRateDict[k] = counts[k];
        _spawnRateConstDict[k] = counts[k];
        _maxCount += counts[k];
    }
    if (_maxCount <= 0) engine::Log::Error("Rate max count must be bigger than 0");
}

int SpawnRate::Get() {
    // Only a bag built without units gets here empty: it has nothing to give.
    const int left = _maxCount - _currentCount;
    if (left <= 0) return 0;

    const float r = DrawPoint();
    // Float rounding can leave r just above the last interval's end; it then
    // belongs to the last index still in the bag. Index 0 would be wrong when
    // its units are used up: the bag would hand out a unit it does not hold.
    int result = 0;
    float a = 0.0f;
    for (const auto& [index, remaining] : _spawnRateDict) {
        const float b = a + static_cast<float>(remaining) / static_cast<float>(left);
        if (remaining > 0) {
            result = index;
            if (a <= r && r < b) break;
        }
        a = b;
    }
    TakeOut(result);
    return result;
}

void SpawnRate::SetNewRatio(const std::vector<int>& percents) { _currentRatioList = percents; }

int SpawnRate::GetWithRatio() {
    const float r = DrawPoint();

    _weightedIndexList.clear();
    int sum = 0;
    for (int k = 0; k < static_cast<int>(_currentRatioList.size()); ++k) {
        const auto it = _spawnRateDict.find(k);
        if (it == _spawnRateDict.end() || it->second <= 0) continue;
        _weightedIndexList.push_back(k);
        sum += _currentRatioList[k];
    }
    if (sum <= 0) {
        // Every favoured index is used up: fall back to what the bag holds.
        sum = 0;
        for (int k : _weightedIndexList) {
            if (_currentRatioList[k] == 0) _currentRatioList[k] = _spawnRateDict[k];
            sum += _currentRatioList[k];
        }
    }
    if (_weightedIndexList.empty() || sum <= 0) return 0;

    // As in Get, a point past the last interval belongs to the last index.
    int result = _weightedIndexList.back();
    float a = 0.0f;
    for (int k : _weightedIndexList) {
        const float b = a + static_cast<float>(_currentRatioList[k]) / static_cast<float>(sum);
        if (a <= r && r < b) {
            result = k;
            break;
        }
        a = b;
    }
    TakeOut(result);
    return result;
}

void SpawnRate::Reset() {
    _currentCount = 0;
    _maxCount = 0;
    _spawnRateDict.clear();
    for (const auto& [index, count] : _spawnRateConstDict) {
        _spawnRateDict[index] = count;
        _maxCount += count;
    }
}

void SpawnRate::TakeOut(int index) {
    ++_currentCount;
    --_spawnRateDict[index];
    if (_maxCount - _currentCount <= 0) Reset();
}

}  // namespace game::board
