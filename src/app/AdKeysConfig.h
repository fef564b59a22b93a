#pragma once
// Where the app's advertisement keys come from: the environment
// (HEXVALE_ADS_APP_KEY, HEXVALE_ADS_BANNER_UNIT, HEXVALE_ADS_INTERSTITIAL_UNIT,
// HEXVALE_ADS_REWARDED_UNIT), else "ads.json" in the data folder, else the
// "ads.json" shipped beside the program. Missing values stay empty and the
// advertisement network refuses them. The values are never logged.
#include <string>

#include "content/Managers.h"

namespace app {

inline constexpr const char* kAdKeysFileName = "ads.json";

// `dataFolder` and `programFolder` are searched in that order.
content::AdKeys LoadAdKeys(const std::string& dataFolder, const std::string& programFolder);
// The folder of the running program, or "" when it cannot be told. In the
// browser page: the folder its data file unpacks the program's files into.
std::string ProgramFolder();
inline constexpr const char* kPageProgramFolder = "/program";

}  // namespace app
