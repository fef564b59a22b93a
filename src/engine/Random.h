#pragma once
// Seedable random source. The same seed gives the same sequence on every
// platform: the draws do not go through the standard distributions, whose
// results differ between standard libraries.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint64_t NextU64();
    // An integer in [min, max): max is exclusive; min when max <= min.
    int Range(int min, int max);
    // A float in [min, max]: both ends included.
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();

    // The process-wide source used by game code; seeded by --seed.
    static Random& Global();

private:
    std::uint64_t _state[4] = {};
};

}  // namespace engine
