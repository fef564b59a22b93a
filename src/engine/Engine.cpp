/*
 * Runs the frame loop and keeps the process-wide pointer through which game code reaches the
 * running engine. The constructor claims that pointer and the destructor gives it up. RunFrame
 * moves the clocks, then takes the loaded scenes through fixed and per-frame work, with tweens and
 * scheduled work in between. A quit asked for inside a frame is held until its end, after which
 * RunFrame does nothing.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() {
    if (g_current) throw std::logic_error("only one engine may run at a time");
    g_current = this;
}

Engine::~Engine() {
    // The pointer is cleared last, so code run by the unloading can still call Current().
    _scenes.UnloadAll();
    _scheduler.Clear();
    _tweens.Clear();
    g_current = nullptr;
}

void Engine::WriteFilesInBackground() {
    if (!_fileWriter) _fileWriter = std::make_unique<BackgroundFileWriter>();
    _preferences.SetBackgroundWriter(_fileWriter.get());
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RunFrame(float unscaledDelta) {
    if (_quit) return;
    // A negative delta counts as 0 and a long stall is cut to the maximum, which bounds the fixed
    // steps that follow at a given time scale.
    const float raw = std::clamp(unscaledDelta, 0.0f, engine::Time::kMaximumDeltaTime);
    _time._frameCount++;
    _time._unscaledDeltaTime = raw;
    _time._unscaledTime += raw;
    _time._deltaTime = raw * _time._timeScale;
    _time._time += _time._deltaTime;

    _inFrame = true;
    _web.Pump();
    _audio.Advance(raw);
    // The persistent scene goes first: an object moved into it during a moment
    // has had that moment already.
    auto scenes = _scenes.LoadedScenes();
    std::reverse(scenes.begin(), scenes.end());
    for (Scene* s : scenes) s->RunStarts();
    _ambient.BeginFrame(_time._deltaTime, raw, _input.HasPending() || !_input.ActiveFingers().empty());
    _input.Update(_time._unscaledTime, _screen);  // finger callbacks come before the frame's steps

    _fixedAccumulator += _time._deltaTime;
    // The small tolerance lets a sum that rounding left just short of a step still run it; the
    // remainder, perhaps slightly below zero, carries into the next frame. With a time scale of 0
    // nothing accumulates.
    while (_fixedAccumulator + 1e-7 >= engine::Time::kFixedDeltaTime) {
        _fixedAccumulator -= engine::Time::kFixedDeltaTime;
        _time._fixedTime += engine::Time::kFixedDeltaTime;
        _time._inFixedStep = true;
        for (Scene* s : scenes) s->RunFixedUpdate();
        _tweens.Advance(TweenUpdate::Fixed, engine::Time::kFixedDeltaTime);
        _contacts.Step();
        _scheduler.AfterFixedStep();
        _time._inFixedStep = false;
    }

    for (Scene* s : scenes) s->RunUpdate();
    _scheduler.AfterUpdate();
    _tweens.Advance(TweenUpdate::Frame, _time._deltaTime);
    for (Scene* s : scenes) s->RunLateUpdate();
    for (Scene* s : scenes) s->FlushDestroyed();
    _scenes.EndOfFrame();
    _inFrame = false;
    if (_quitAtEndOfFrame) Quit();
}

void Engine::RunFor(float seconds, float frame) {
    // The margin stops rounding from adding a frame: 1 second at 1/60 should take 60 frames, not
    // 61.
    const double end = _time._unscaledTime + seconds - 1e-6;
    while (_time._unscaledTime < end && !_quit) RunFrame(frame);
}

void Engine::SetFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    for (Scene* s : _scenes.LoadedScenes()) s->SendFocus(hasFocus);
}

void Engine::Quit() {
    if (_quit) return;
    if (_inFrame) {  // the frame's loops still walk the scenes: unload them once it ends
        _quitAtEndOfFrame = true;
        return;
    }
    for (Scene* s : _scenes.LoadedScenes()) s->SendQuit();
    _quit = true;
    _scenes.UnloadAll();
    _scheduler.Clear();
    _tweens.Clear();
}

}  // namespace engine
