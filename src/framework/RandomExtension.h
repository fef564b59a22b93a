#pragma once
// Random draws into a variable, from the game's random source.
#include <climits>

#include "engine/Random.h"

namespace brenvo_core {

// lower .. upper, upper included only with includeUpper.
inline void BvGetRandomInt(int& value, int lower, int upper, bool includeUpper) {
    const int end = includeUpper && upper < INT_MAX ? upper + 1 : upper;
    value = engine::Random::Global().Range(lower, end);
}

// lower .. upper, both included.
inline void BvGetRandomFloat(float& value, float lower, float upper) {
    value = engine::Random::Global().Range(lower, upper);
}

// One of the first `declaredCount` values of the enumeration, 0 .. declaredCount - 1.
template <typename Enum> Enum BvGetRandomEnum(int declaredCount) {
    return static_cast<Enum>(engine::Random::Global().Range(0, declaredCount));
}

}  // namespace brenvo_core
