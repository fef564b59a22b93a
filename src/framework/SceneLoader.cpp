#include "framework/SceneLoader.h"

#include "engine/Engine.h"
#include "framework/Singleton.h"
#include "monetization/RemoteSettings.h"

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
    loadingText->text = texts[_textIndex];
    _textIndex = (_textIndex + 1) % static_cast<int>(texts.size());
}

float SceneLoader::DelaySeconds() const {
    if (!canDelay) return delayTime;
    return isManagerLoader ? RemoteSettings::DelayFirstLoadingDuration.Get() : delayTime;
}

engine::Routine SceneLoader::LoadGameScene() {
    const float delay = DelaySeconds();
    if (delay != 0) co_await engine::WaitForSeconds{delay};

    auto load = engine::Engine::Current().Scenes().LoadSceneAsync(GameSceneName);
    load->allowSceneActivation = false;
    while (!load->IsDone()) {
        if (slider) slider->SetValue(load->Progress());
        if (load->Progress() >= ActivationProgress) load->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
