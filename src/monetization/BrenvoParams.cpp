/*
 * Collects an event's named values in three typed lists and turns them into the SDK's parameter
 * object. The Set overloads all go through Put, which holds the limit and the replacement rule.
 */
#include "monetization/BrenvoParams.h"

#include "engine/Log.h"

namespace brenvo_core {

template <typename T>
void BrenvoParams::Put(std::vector<std::pair<std::string, T>>& values, const std::string& key, T value,
                       const char* typeName) {
    if (values.size() >= kMaxValuesPerType) {
        engine::Log::Error(std::string("You cannot set more than 4 ") + typeName + " values for event parameters.");
        return;
    }
    for (auto& entry : values)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    // A refused or replaced value never gets here, so a name appears at most once in a list and a
    // list ends at 4 entries.
    values.emplace_back(key, std::move(value));
}

BrenvoParams& BrenvoParams::Set(const std::string& key, const std::string& value) {
    Put(stringVals, key, value, "string");
    return *this;
}

BrenvoParams& BrenvoParams::Set(const std::string& key, int value) {
    Put(intVals, key, value, "int");
    return *this;
}

BrenvoParams& BrenvoParams::Set(const std::string& key, double value) {
    Put(doubleVals, key, value, "double");
    return *this;
}

// A name used in two lists becomes one entry: int "a" = 1 and string "a" = "x" give "x" in the
// int's place.
sdk::AnalyticsParams BrenvoParams::ConvertToParams() const {
    sdk::AnalyticsParams params;
    for (const auto& [key, value] : intVals) params.Set(key, value);
    for (const auto& [key, value] : doubleVals) params.Set(key, value);
    for (const auto& [key, value] : stringVals) params.Set(key, value);
    return params;
}

}  // namespace brenvo_core
