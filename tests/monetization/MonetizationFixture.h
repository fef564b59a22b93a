#pragma once
// An engine with an empty scene, a fresh data folder and preferences, no
// remote config and no analytics backend. Errors logged meanwhile are captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestDataDir.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "monetization/Analytics.h"
#include "monetization/PublisherEvents.h"
#include "monetization/PublisherExtension.h"

namespace monetizationtest {

class MonetizationFixture : public ::testing::Test {
protected:
    MonetizationFixture() {
        dataDir = testsupport::FreshDataDir("monetization");
        engine.Preferences().Load(engine::DataFolder::File("preferences.json"));
        engine.Scenes().Register("Test", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Test");
        brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);
        brenvo_core::PublisherEvents::UseBackend(nullptr);
    }
    ~MonetizationFixture() override {
        brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);
        brenvo_core::PublisherEvents::UseBackend(nullptr);
    }

    engine::Scene& scene() { return *engine.ActiveScene(); }

    std::string WriteDataFile(const std::string& name, const std::string& text) {
        const std::string path = engine::DataFolder::File(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::vector<std::string> ReadLines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path dataDir;
    engine::LogCapture log;
    engine::Engine engine;
};

// Records every call it receives as one line of text.
class RecordingAnalytics : public sdk::IAnalytics {
public:
    void LogEvent(const std::string& name, int level, const sdk::AnalyticsParams* params) override {
        calls.push_back("event " + name + " " + std::to_string(level) + Describe(params));
    }
    void LevelStarted(int level, const sdk::AnalyticsParams* params) override {
        calls.push_back("started " + std::to_string(level) + Describe(params));
    }
    void LevelCompleted(int level, const sdk::AnalyticsParams* params) override {
        calls.push_back("completed " + std::to_string(level) + Describe(params));
    }
    void LevelFailed(int level, const sdk::AnalyticsParams* params) override {
        calls.push_back("failed " + std::to_string(level) + Describe(params));
    }
    void TrackAttribution(const std::string& token) override { calls.push_back("attribution " + token); }
    void CheckDependencies(std::function<void(int status)> done) override { done(dependencyStatus); }
    void LogAdRevenue(const std::string& name, const sdk::AnalyticsParams& params) override {
        calls.push_back("revenue " + name + Describe(&params));
    }

    // " {a=1,b=x}" for a parameter object, "" for none.
    static std::string Describe(const sdk::AnalyticsParams* params) {
        if (!params) return "";
        std::ostringstream out;
        out << " {";
        const char* sep = "";
        for (const auto& [name, value] : params->Entries()) {
            out << sep << name << "=";
            std::visit([&out](const auto& v) { out << v; }, value);
            sep = ",";
        }
        out << "}";
        return out.str();
    }

    int dependencyStatus = 0;
    std::vector<std::string> calls;
};

}  // namespace monetizationtest
