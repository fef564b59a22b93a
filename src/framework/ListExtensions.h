#pragma once
// The framework's list operations, drawing from the game's random source.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace brenvo_core {

// A uniformly random element. An empty list has none: std::out_of_range.
template <typename T> T& BvRandomItem(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("BvRandomItem: the list is empty");
    return list[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))];
}

// A random element, taken out of the list (its first occurrence).
template <typename T> T BvRandomItemRemove(std::vector<T>& list) {
    T item = BvRandomItem(list);
    list.erase(std::find(list.begin(), list.end(), item));
    return item;
}

// In place: element i swaps with one at or after it, each equally likely.
template <typename T> void BvShuffle(std::vector<T>& list) {
    engine::Random& random = engine::Random::Global();
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) std::swap(list[i], list[i + random.Range(0, count - i)]);
}

template <typename T> void BvAddToFront(std::vector<T>& list, T item) { list.insert(list.begin(), std::move(item)); }

// newItem goes where the first `item` is, pushing it back; at the front when
// there is no `item`.
template <typename T> void BvAddBeforeOf(std::vector<T>& list, const T& item, T newItem) {
    auto at = std::find(list.begin(), list.end(), item);
    list.insert(at == list.end() ? list.begin() : at, std::move(newItem));
}

// newItem goes right after the first `item`; at the front when there is none.
template <typename T> void BvAddAfterOf(std::vector<T>& list, const T& item, T newItem) {
    auto at = std::find(list.begin(), list.end(), item);
    list.insert(at == list.end() ? list.begin() : at + 1, std::move(newItem));
}

}  // namespace brenvo_core
