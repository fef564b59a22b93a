/*
 * Drives the loading screen along two independent paths: Update cycles the loading text on a
 * timer, while a coroutine begun in Start moves the bar and brings in the game scene. The
 * coroutine runs only when isOpeningScene is set; otherwise the text is all that changes.
 */
#include "framework/SceneLoader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "framework/Singleton.h"
#include "monetization/RemoteSettings.h"
#include "texts/Language.h"

namespace game {

void SceneLoader::Awake() { brenvo_core::Singleton::RemoveAll(); }

void SceneLoader::Start() {
    if (isOpeningScene) StartRoutine(LoadGameScene());
}

void SceneLoader::Update() {
    if (!loadingText) return;
    _timer += engine::Engine::Current().Time().DeltaTime();
    if (_timer < TextFrameSeconds) return;
    _timer = 0;
    loadingText->text = ::texts::InCurrentLanguage(texts[_textIndex]);  // the frames are reference texts
    _textIndex = (_textIndex + 1) % static_cast<int>(texts.size());
}

// The remote value needs both canDelay and isManagerLoader; with canDelay off the wait is still
// delayTime, not zero.
float SceneLoader::DelaySeconds() const {
    if (!canDelay) return delayTime;
    return isManagerLoader ? RemoteSettings::DelayFirstLoadingDuration.Get() : delayTime;
}

void SceneLoader::ShowProgress(float value) {
    if (slider) slider->SetValue(std::clamp(value, 0.0f, 1.0f));
}

engine::Routine SceneLoader::LoadGameScene() {
    const float delay = DelaySeconds();
    // Without a delay the load gets the whole bar, so it starts from 0 instead of DelayShare.
    const float delayShare = delay > 0 ? DelayShare : 0.0f;
    if (delay > 0) {
        // The wait of WaitForSeconds, a frame at a time, so the bar moves with it.
        const double start = engine::Engine::Current().Time().GameTime();
        for (double waited = 0; waited < delay - 1e-6; waited = engine::Engine::Current().Time().GameTime() - start) {
            ShowProgress(delayShare * static_cast<float>(waited / delay));
            co_await engine::NextFrame{};
        }
    }

    auto load = engine::Engine::Current().Scenes().LoadSceneAsync(GameSceneName);
    // Held back so the scene cannot replace this one before the full bar has been drawn.
    load->allowSceneActivation = false;
    bool shownFull = false;
    while (!load->IsDone()) {
        // Progress 0.45 gives loaded 0.5, so after a delay the bar stands at 0.8 + 0.2 * 0.5 =
        // 0.9.
        const float loaded = std::min(1.0f, load->Progress() / ActivationProgress);
        ShowProgress(delayShare + (1.0f - delayShare) * loaded);
        if (load->Progress() >= ActivationProgress) {
            if (shownFull) load->allowSceneActivation = true;
            shownFull = true;  // this frame draws the full bar; the next lets the game in
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
