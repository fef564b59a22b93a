#pragma once
// The parameter bag of one analytics event: up to 4 strings, 4 ints and
// 4 doubles by name, set in a chain:
//   BrenvoParams::New().Set("remaining_tile", 0).Set("status", "endGame")
#include <string>
#include <utility>
#include <vector>

#include "monetization/Analytics.h"

namespace brenvo_core {

class BrenvoParams {
public:
    static constexpr size_t kMaxValuesPerType = 4;

    // Entries keep the order they were first set in.
    std::vector<std::pair<std::string, std::string>> stringVals;
    std::vector<std::pair<std::string, int>> intVals;
    std::vector<std::pair<std::string, double>> doubleVals;

    static BrenvoParams New() { return BrenvoParams(); }

    // Adds or replaces while the type holds fewer than 4 values; a full type
    // refuses with a logged error, even a name it already holds.
    BrenvoParams& Set(const std::string& key, const std::string& value);
    BrenvoParams& Set(const std::string& key, const char* value) { return Set(key, std::string(value)); }
    BrenvoParams& Set(const std::string& key, int value);
    BrenvoParams& Set(const std::string& key, double value);

    // The SDK's parameter object: ints, then doubles, then strings.
    sdk::AnalyticsParams ConvertToParams() const;

private:
    template <typename T>
    static void Put(std::vector<std::pair<std::string, T>>& values, const std::string& key, T value,
                    const char* typeName);
};

}  // namespace brenvo_core
