#pragma once
// An input manager in a test scene on a 1080 x 1920 phone at 160 dpi, fed
// through engine finger records. Frames are 0.02 s, well inside the tap rule.
// A button of 200 x 100 reference units sits in the canvas centre, so
// kOnButton is on it and kOnBoard is not.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "framework/InputManager.h"
#include "framework/Singleton.h"
#include "monetization/PublisherExtension.h"

namespace frameworktest {

inline const engine::Vec2 kOnButton{540, 960};
inline const engine::Vec2 kOnBoard{540, 400};

class InputFixture : public FrameworkFixture {
protected:
    InputFixture() {
        // Remote reads keep their first answer: each case starts with none kept.
        brenvo_core::PublisherExtension::UseRemoteConfig(nullptr);
        engine.GetScreen() = engine::Screen{1080, 1920, 160};
        engine::Canvas& canvas = scene().CreateObject("Canvas").AddComponent<engine::Canvas>();
        engine::UiImage& image = scene().CreateObject("Button", &canvas.transform()).AddComponent<engine::UiImage>();
        image.sizeDelta = {200, 100};
        button = &image.gameObject().AddComponent<engine::UiButton>();
        button->onClick.Add([this](const void*, const engine::EventArgs&) { ++clicks; });
        scene().CreateObject("InputManager").AddComponent<brenvo_core::InputManager>();
    }

    // The registry's instance, initialized on this first lookup.
    brenvo_core::InputManager& input() { return *brenvo_core::Singleton::Get<brenvo_core::InputManager>(); }

    void Touch(int finger, engine::FingerPhase phase, engine::Vec2 position) {
        engine.Input().Submit(engine::TouchRecord{finger, phase, position});
    }
    void Frame() { engine.RunFrame(0.02f); }
    // One record, handled by the next frame.
    void Step(int finger, engine::FingerPhase phase, engine::Vec2 position) {
        Touch(finger, phase, position);
        Frame();
    }
    void Down(int finger, engine::Vec2 at) { Step(finger, engine::FingerPhase::Began, at); }
    void MoveTo(int finger, engine::Vec2 to) { Step(finger, engine::FingerPhase::Moved, to); }
    void Up(int finger, engine::Vec2 at) { Step(finger, engine::FingerPhase::Ended, at); }
    void Tap(engine::Vec2 at) {
        Down(0, at);
        Up(0, at);
    }

    ~InputFixture() override { brenvo_core::PublisherExtension::UseRemoteConfig(nullptr); }

    engine::UiButton* button = nullptr;
    int clicks = 0;
};

}  // namespace frameworktest
