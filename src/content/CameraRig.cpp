/*
 * Sets up the camera objects of a scene and tells the board camera which parts of the screen the
 * HUD leaves free. The director gets its animator first, and the state-driven camera is then
 * pointed at it. The board camera's rig needs the main camera to be in the scene already, because
 * it looks it up by name and hangs it under a new pivot. Two helpers measure the quest cards and
 * the tutorial hint, and the controller's callback hands their rectangles to the HUD layout.
 */
#include "content/CameraRig.h"

#include <optional>

#include "board/QuestUIManager.h"
#include "content/HudLayout.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "board/CameraController.h"
#include "framework/CameraManager.h"
#include "framework/CameraStates.h"
#include "board/UIManager.h"

namespace content {
namespace {

// How far the camera may zoom in and out along its line of sight at the
// start; the controller moves the far limit out as the board grows.
constexpr float kZoomInReach = 4.0f;
constexpr float kZoomOutReach = 20.0f;

// Where the quest cards stand on the screen (pixels), if any shows.
std::optional<engine::UiRect> QuestCardsRect() {
    const auto* quests = engine::FindObjectOfType<game::board::QuestUIManager>();
    if (!quests) return std::nullopt;
    std::optional<engine::UiRect> cards;
    for (const engine::Transform* child : quests->transform().Children()) {
        const engine::GameObject& widget = child->gameObject();
        const auto* element = widget.GetComponent<engine::UiElement>();
        if (!widget.ActiveInHierarchy() || !element) continue;
        const engine::UiRect r = element->ScreenRect();
        // Grows to the box around the cards so far, gaps included: (20,700)-(270,800) and
        // (20,900)-(270,1000) give (20,700)-(270,1000).
        cards = cards ? engine::UiRect{glm::min(cards->min, r.min), glm::max(cards->max, r.max)} : r;
    }
    // Still empty when no child is both active and a UI element, so the layout cuts nothing away
    // for cards.
    return cards;
}

// The tutorial's hint box, while it shows.
std::optional<engine::UiRect> HintRect() {
    const auto* ui = engine::FindObjectOfType<game::UIManager>();
    const engine::GameObject* hint = ui ? ui->tutorialTextObject.Get() : nullptr;
    const auto* element = hint ? hint->GetComponent<engine::UiElement>() : nullptr;
    // An element implies a hint, so testing it first makes the hint pointer valid here.
    if (!element || !hint->ActiveInHierarchy()) return std::nullopt;
    return element->ScreenRect();
}

}  // namespace

void AddCameraManager(engine::Scene& scene) {
    engine::GameObject& director = scene.CreateObject("CameraManager");
    auto& animator = director.AddComponent<engine::Animator>();
    for (const char* name :
         {brenvo_core::CameraPreparingState::ParameterName, brenvo_core::CameraStartState::ParameterName,
          brenvo_core::CameraGameState::ParameterName, brenvo_core::CameraBeforeBonusState::ParameterName,
          brenvo_core::CameraBonusState::ParameterName, brenvo_core::CameraFinishState::ParameterName,
          brenvo_core::CameraSpecialState1::ParameterName, brenvo_core::CameraSpecialState2::ParameterName,
          brenvo_core::CameraSpecialState3::ParameterName}) {
        animator.AddParameter(name);
        animator.AddState(name, name);
    }
    director.AddComponent<engine::StateDrivenCamera>().animatedTarget = &animator;
    director.AddComponent<brenvo_core::CameraManager>();
}

void AddCameraController(engine::Scene& scene) {
    engine::GameObject* camera = scene.Find("Main Camera");
    auto& controller = scene.CreateObject("CameraController").AddComponent<game::CameraController>();
    // The controller exists even without a main camera, but its fields below then stay unset.
    if (!camera) return;

    const engine::Vec3 cameraAt = camera->transform().Position();
    engine::GameObject& pivot = scene.CreateObject("CameraPivot");
    // Placed before the camera is attached: moving the pivot afterwards would carry the camera
    // along.
    pivot.transform().SetPosition({cameraAt.x, 0.0f, cameraAt.z});
    camera->transform().SetParent(&pivot.transform(), true);

    // A world direction, added to local positions below; this holds only while the pivot is
    // neither rotated nor scaled. From (0, 14, 0) looking along (0, -0.85, 0.53), the near limit
    // is about (0, 10.6, 2.1) and the far one (0, 31, -10.6).
    const engine::Vec3 sight = camera->transform().Forward();
    engine::GameObject& zoomIn = scene.CreateObject("CameraZoomIn", &pivot.transform());
    zoomIn.transform().SetLocalPosition(camera->transform().LocalPosition() + sight * kZoomInReach);
    engine::GameObject& zoomOut = scene.CreateObject("CameraZoomOut", &pivot.transform());
    zoomOut.transform().SetLocalPosition(camera->transform().LocalPosition() - sight * kZoomOutReach);

    // Captures nothing and measures anew on each call, so a turned screen or a hint that has since
    // closed is taken into account.
    controller.boardAreas = [] {
        const engine::Screen& screen = engine::Engine::Current().GetScreen();
        return hud::BoardAreas(screen.width, screen.height, QuestCardsRect(), HintRect());
    };
    controller.targetTransform = &pivot;
    controller.controlledCamera = camera;
    controller.controlledCameraZoomInBound = &zoomIn;
    controller.controlledCameraZoomOutBound = &zoomOut;
}

}  // namespace content
