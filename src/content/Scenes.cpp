#include "content/Scenes.h"

#include "content/BoardContent.h"
#include "content/DecorationContent.h"
#include "content/LoadingScene.h"
#include "content/Managers.h"
#include "content/PlayTimeReport.h"
#include "content/ShopShowcase.h"
#include "engine/Camera.h"
#include "engine/Engine.h"

namespace content {
namespace {

// Looks down on the start tile from the south.
void AddMainCamera(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition({0.0f, 10.0f, -6.0f});
    object.transform().SetEulerAngles({60.0f, 0.0f, 0.0f});
    object.AddComponent<engine::Camera>();
}

// The camera comes first and the managers next: the board looks both up.
void BuildGameScene(engine::Scene& scene) {
    AddMainCamera(scene);
    AddManagers(scene);
    AddColorGradientChanger(scene);
    AddBoard(scene);
    AddPlayTimeReport(scene);
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(kLoadingScene, BuildLoadingScene);
    scenes.Register(kGameScene, BuildGameScene);
    RegisterShowcaseScene(scenes);
    RegisterShopShowcaseScene(scenes);
}

}  // namespace content
