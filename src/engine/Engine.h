#pragma once
// The engine: one per process (tests make one per case). It owns time, the
// scenes, the scheduler, tweens, preferences, web requests, sound output,
// vibration and the screen, and runs the frame loop. Game code reaches it through Engine::Current().
#include <memory>

#include "engine/Ambient.h"
#include "engine/Audio.h"
#include "engine/BackgroundFileWriter.h"
#include "engine/Contacts.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sight.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/WebRequests.h"

namespace engine {

struct Screen {
    int width = 540;
    int height = 960;
    float dpi = 160;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    engine::Time& Time() { return _time; }
    engine::Scheduler& Scheduler() { return _scheduler; }
    TweenManager& Tweens() { return _tweens; }
    SceneManager& Scenes() { return _scenes; }
    ContactSystem& Contacts() { return _contacts; }
    engine::Preferences& Preferences() { return _preferences; }
    // The worker that writes the app's files (preferences, the save) off the
    // frame's thread; nothing until WriteFilesInBackground (tests write at once).
    BackgroundFileWriter* FileWriter() { return _fileWriter.get(); }
    void WriteFilesInBackground();
    WebRequests& Web() { return _web; }
    engine::Input& Input() { return _input; }
    engine::Audio& Audio() { return _audio; }
    engine::Haptics& Haptics() { return _haptics; }
    engine::Random& Random() { return Random::Global(); }
    // A source for looks only (a tree's turn, an idle pulse), apart from
    // Random() so that how many are drawn never shifts the game's draws. It
    // belongs to this engine: every engine, and so every test, starts it
    // from the same seed whatever ran before.
    engine::Random& LooksRandom() { return _looksRandom; }
    Screen& GetScreen() { return _screen; }
    engine::Ambient& Ambient() { return _ambient; }
    engine::Sight& Sight() { return _sight; }
    Scene* ActiveScene() { return _scenes.ActiveScene(); }

    int targetFrameRate = -1;  // what the game asks for; the app paces frames by it

    // One frame of `unscaledDelta` seconds: starts, fixed steps (each followed
    // by the contact events), updates,
    // routines and delayed calls, tweens, late updates, destruction, loads.
    void RunFrame(float unscaledDelta);
    // Runs frames of 1/60 s until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float frame = 1.0f / 60.0f);

    void SetFocus(bool hasFocus);
    bool HasFocus() const { return _hasFocus; }
    // Tells every component the app quits, then unloads every scene; asked
    // for during a frame, it happens when the frame ends.
    void Quit();
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    template <typename T> T* FindObjectOfType() const {
        for (Scene* s : _scenes.LoadedScenes())
            if (T* t = s->FindObjectOfType<T>()) return t;
        return nullptr;
    }

private:
    engine::Time _time;
    engine::Scheduler _scheduler{_time};
    TweenManager _tweens;
    SceneManager _scenes;
    ContactSystem _contacts{_scenes};
    std::unique_ptr<BackgroundFileWriter> _fileWriter;  // outlives the preferences: their last write lands
    engine::Preferences _preferences;
    WebRequests _web;
    engine::Input _input;
    engine::Audio _audio;
    engine::Haptics _haptics;
    Screen _screen;
    engine::Ambient _ambient;
    engine::Sight _sight;
    engine::Random _looksRandom{0x7ee5};
    double _fixedAccumulator = 0;
    bool _hasFocus = true;
    bool _quitRequested = false;
    bool _quit = false;
    bool _inFrame = false;
    bool _quitAtEndOfFrame = false;
};

// Shorthands for game code.
template <typename T> T* FindObjectOfType() { return Engine::Current().FindObjectOfType<T>(); }
inline void Destroy(GameObject& object) { object.scene().Destroy(object); }
inline void Destroy(Component& component) { component.scene().Destroy(component); }

}  // namespace engine
