#include "content/Scenes.h"

#include "engine/Engine.h"

namespace content {
namespace {

// Loads the game scene in the background and switches to it once it is ready.
class LoadingStandIn : public engine::Component {
public:
    void Start() override { StartRoutine(Load()); }

private:
    engine::Routine Load() {
        auto op = engine::Engine::Current().Scenes().LoadSceneAsync(kGameScene);
        op->allowSceneActivation = false;
        while (op->Progress() < 0.9f) co_await engine::NextFrame{};
        op->allowSceneActivation = true;
    }
};

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kLoadingScene, [](engine::Scene& scene) {
        scene.CreateObject("SceneLoader").AddComponent<LoadingStandIn>();
    });
    scenes.Register(kGameScene, [](engine::Scene& scene) { scene.CreateObject("Board"); });
}

}  // namespace content
