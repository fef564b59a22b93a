#include "board/SpawnRate.h"

#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"

namespace game::board {
namespace {
// The draw's random number: 0.01 to 1, both included.
float DrawPoint() { return engine::Random::Global().Range(0.01f, 1.0f); }
}  // namespace

SpawnRate::SpawnRate(const std::vector<int>& counts) {
    // The counts come from remote configuration: a negative one would skew
    // every draw, and a total past the int range would wrap.
    for (int k = 0; k < static_cast<int>(counts.size()); ++k) {
        int count = counts[k];
        if (count < 0) {
            engine::Log::Error("Rate count " + std::to_string(count) + " of index " + std::to_string(k) +
                               " is negative; it counts as 0");
            count = 0;
        }
        const int room = std::numeric_limits<int>::max() - _maxCount;
        if (count > room) {
            engine::Log::Error("Rate counts add up to more than a bag holds; index " + std::to_string(k) +
                               " is cut to " + std::to_string(room));
            count = room;
        }
        _spawnRateDict[k] = count;
        _spawnRateConstDict[k] = count;
        _maxCount += count;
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
