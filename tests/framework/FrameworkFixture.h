#pragma once
// An engine with one empty scene, a fresh data folder and an empty registry.
// Errors logged meanwhile are captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestDataDir.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "framework/Singleton.h"

namespace frameworktest {

class FrameworkFixture : public ::testing::Test {
protected:
    FrameworkFixture() {
        dataDir = testsupport::FreshDataDir("framework");
        engine.Preferences().Load(engine::DataFolder::File("preferences.json"));
        engine.Scenes().Register("Test", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Test");
        brenvo_core::Singleton::RemoveAll();
    }
    ~FrameworkFixture() override { brenvo_core::Singleton::RemoveAll(); }

    engine::Scene& scene() { return *engine.ActiveScene(); }


    std::filesystem::path dataDir;
    engine::LogCapture log;
    // Declared last, so it is destroyed first, while the log capture still exists.
    engine::Engine engine;
};

}  // namespace frameworktest
