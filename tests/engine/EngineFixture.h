#pragma once
// An engine with one empty scene loaded, stepped by hand at 0.1 s a frame
// unless a test says otherwise. Errors logged meanwhile are captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        engine.Scenes().Register("Test", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Test");
    }
    engine::Scene& scene() { return *engine.ActiveScene(); }
    void Frame(float dt = 0.1f) { engine.RunFrame(dt); }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }

    // Declared before the engine: components write into them until it is gone.
    engine::LogCapture log;
    std::vector<std::string> journal;
    std::vector<std::string> trace;
    engine::Engine engine;
};

// A component that writes its moments into a shared journal as "name:Moment".
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& moment) { _journal.push_back(_name + ":" + moment); }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

}  // namespace enginetest
