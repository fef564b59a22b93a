/*
 * Runs a real GameWindow, opened offscreen, together with an Engine and checks what passes between
 * them. Tests push events onto SDL's queue, PumpEvents takes them off and hands them to the
 * engine, and RunFrame then brings the finger changes into the engine's input. A probe component
 * in the loaded scene counts the focus changes that arrive.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "RenderFixture.h"
#include "engine/Engine.h"
#include "platform/GameWindow.h"

namespace {

// Counts the focus moments the engine passes on.
class FocusProbe : public engine::Component {
public:
    void OnApplicationFocus(bool hasFocus) override { (hasFocus ? gained : lost) += 1; }
    int gained = 0;
    int lost = 0;
};

// The window is destroyed before the engine, as members go in reverse order of declaration. The
// probe pointer is borrowed from the scene and set when the scene's builder runs.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        render_fixture::KeepGlDriverLoaded();
        platform::WindowSettings settings;
        settings.width = 200;
        settings.height = 300;
        settings.offscreen = true;
        settings.vsync = false;
        std::string error;
        ASSERT_TRUE(window.Open(settings, &error)) << error;
        engine.Scenes().Register("Probe", [this](engine::Scene& scene) {
            probe = &scene.CreateObject("Probe").AddComponent<FocusProbe>();
        });
        engine.Scenes().LoadScene("Probe");
        engine.RunFrame(1.0f / 60);
    }

    // SDL copies the event into its queue, so passing the address of the local is fine. A result
    // of 0 means an event filter dropped it, which fails here as an error does.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        Push(e);
    }
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }

    engine::Engine engine;
    platform::GameWindow window;
    FocusProbe* probe = nullptr;
};

TEST_F(GameWindowTest, MousePressesBecomeFingersAndTheScreenFollowsTheWindow) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    ASSERT_TRUE(window.PumpEvents(engine, 0));
    EXPECT_EQ(engine.GetScreen().width, 200);
    EXPECT_EQ(engine.GetScreen().height, 300);
    engine.RunFrame(1.0f / 60);
    ASSERT_EQ(engine.Input().ActiveFingers().size(), 1u);
    // The window is 300 high at scale 1, so y = 300 - 100 = 200.
    EXPECT_EQ(engine.Input().ActiveFingers()[0].position, engine::Vec2(50, 200));
}

// Losing focus (or being minimised) reaches the components once and lifts the
// fingers that were down; regaining it reaches them once.
TEST_F(GameWindowTest, FocusChangesReachTheComponentsOnce) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 50, 100);
    ASSERT_TRUE(window.PumpEvents(engine, 0));
    engine.RunFrame(1.0f / 60);
    // Both events wait in the queue for one pump, yet they must count as a single loss.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window.PumpEvents(engine, 0.1));
    engine.RunFrame(1.0f / 60);
    EXPECT_FALSE(engine.HasFocus());
    EXPECT_EQ(probe->lost, 1);
    EXPECT_TRUE(engine.Input().ActiveFingers().empty());
    EXPECT_FALSE(window.Present(engine, false));  // minimised: nothing drawn, nothing lost

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window.PumpEvents(engine, 0.2));
    EXPECT_TRUE(engine.HasFocus());
    // No frame has run since the pump: the gain reaches the component within PumpEvents itself.
    EXPECT_EQ(probe->gained, 1);
}

TEST_F(GameWindowTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // False is the signal to stop looping; the other tests assert true to show the window carries
    // on.
    EXPECT_FALSE(window.PumpEvents(engine, 0));
}

TEST_F(GameWindowTest, ScreenshotIsThePictureDrawn) {
    // The process's own name: runs side by side do not read each other's picture.
    const std::string path = ::testing::TempDir() + "hexvale-window-shot-" + std::to_string(::getpid()) + ".png";
    std::string error;
    // Nothing was presented before this, so the call has to draw the picture itself.
    ASSERT_TRUE(window.SaveScreenshot(engine, path, &error)) << error;
    platform::Image shot;
    ASSERT_TRUE(platform::Image::LoadPng(path, shot, &error)) << error;
    EXPECT_EQ(shot.width, 200);
    EXPECT_EQ(shot.height, 300);
    // No camera: the default sky everywhere.
    EXPECT_NEAR(shot.rgba[0], 0.5f * 255, 1.5f);
    // Index 2 is the blue of the first pixel: 0.9 * 255 = 229.5, so 228 to 231 pass, which leaves
    // room for rounding to whole bytes.
    EXPECT_NEAR(shot.rgba[2], 0.9f * 255, 1.5f);
    std::remove(path.c_str());
    // A folder that does not exist makes the write fail, which must be reported by the result and
    // a message.
    EXPECT_FALSE(window.SaveScreenshot(engine, "/nonexistent-folder/shot.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
