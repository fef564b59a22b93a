#pragma once
// The loading scene's loader. When created it empties the service registry,
// so nothing of a previous game scene survives; then it waits, loads
// "Game_Scene" in the background and lets it replace the loading scene once
// the load is nearly done, animating the loading text meanwhile.
//
// The bar shows the whole wait: the delay fills its first DelayShare, the
// background load (up to where it waits) the rest; it is drawn full for one
// frame before the game scene is let in.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/UiProgressBar.h"
#include "engine/UiText.h"

namespace game {

class SceneLoader : public engine::Component {
public:
    static constexpr const char* GameSceneName = "Game_Scene";
    static constexpr float TextFrameSeconds = 0.3f;
    static constexpr float ActivationProgress = 0.9f;  // where a held background load waits
    static constexpr float DelayShare = 0.8f;          // of the bar, when there is a delay

    void Awake() override;
    void Start() override;
    void Update() override;

    // Editor values.
    engine::Ref<engine::UiProgressBar> slider;  // optional
    engine::Ref<engine::UiText> loadingText;    // optional
    bool isOpeningScene = false;
    bool isManagerLoader = false;  // the delay comes from remote configuration
    float delayTime = 3;
    bool canDelay = false;
    std::array<std::string, 4> texts = {"加载中", "加载中.", "加载中..", "加载中..."};

private:
    engine::Routine LoadGameScene();
    float DelaySeconds() const;
    void ShowProgress(float value);

    float _timer = 0;
    int _textIndex = 1;
};

}  // namespace game
