/*
 * Gathers four advertisement keys into one struct. LoadAdKeys reads at most one JSON file, then
 * lays the environment over the result value by value. Both helpers write a field only when they
 * find something usable, so what an earlier source gave otherwise stays.
 */
#include "app/AdKeysConfig.h"

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace app {
namespace {

void ReadFile(const std::string& path, content::AdKeys& keys) {
    const auto text = engine::FileSystem::ReadAllText(path);
    if (!text) return;
    // With exceptions off, broken text gives a discarded value, which is no object, so it takes
    // the same error path as an array.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Error("The advertisement keys file is not a JSON object: " + path);
        return;
    }
    auto take = [&json](const char* name, std::string& out) {
        auto it = json.find(name);
        if (it != json.end() && it->is_string()) out = it->get<std::string>();
    };
    take("app_key", keys.appKey);
    take("banner_ad_unit", keys.bannerAdUnit);
    take("interstitial_ad_unit", keys.interstitialAdUnit);
    take("rewarded_ad_unit", keys.rewardedAdUnit);
}

void FromEnvironment(const char* name, std::string& out) {
    if (const char* value = std::getenv(name); value && *value) out = value;
}

}  // namespace

content::AdKeys LoadAdKeys(const std::string& dataFolder, const std::string& programFolder) {
    content::AdKeys keys;
    const std::string inData = (std::filesystem::path(dataFolder) / kAdKeysFileName).string();
    // Existence decides, not content: a data folder file that is broken or lacks a key still keeps
    // the program folder's file from being read.
    if (!dataFolder.empty() && engine::FileSystem::Exists(inData)) {
        ReadFile(inData, keys);
    } else if (!programFolder.empty()) {
        ReadFile((std::filesystem::path(programFolder) / kAdKeysFileName).string(), keys);
    }
    FromEnvironment("HEXVALE_ADS_APP_KEY", keys.appKey);
    FromEnvironment("HEXVALE_ADS_BANNER_UNIT", keys.bannerAdUnit);
    FromEnvironment("HEXVALE_ADS_INTERSTITIAL_UNIT", keys.interstitialAdUnit);
    FromEnvironment("HEXVALE_ADS_REWARDED_UNIT", keys.rewardedAdUnit);
    return keys;
}

std::string ProgramFolder() {
#if defined(__EMSCRIPTEN__)
    return kPageProgramFolder;
#endif
    std::error_code error;
    // A failed lookup comes back in the error code instead of a throw, and the empty result makes
    // LoadAdKeys skip that folder.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

}  // namespace app
