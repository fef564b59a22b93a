/*
 * Drags a pivot with one finger, zooms a camera between two bound objects with two, and tints the
 * main camera's background by position each frame. The input manager's touch events drive the
 * movement; each handler compares the new touch with a stored earlier one and then stores the new
 * one as the next reference. Start must fetch the managers before it subscribes, and disabling the
 * component drops the subscriptions.
 */
#include "framework/CameraController.h"

#include <algorithm>
#include <cmath>

#include "board/ColorGradientChanger.h"
#include "board/TileManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "framework/Singleton.h"
#include "monetization/RemoteSettings.h"

namespace game {
namespace {

engine::Vec3 MoveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxDistance) {
    const engine::Vec3 step = to - from;
    const float distance = glm::length(step);
    // The zero test keeps the division below from running on equal points. Otherwise the step is
    // cut to length: from (0,0,0) to (3,0,4) with a maximum of 1 gives (0.6,0,0.8).
    if (distance <= maxDistance || distance == 0) return to;
    return from + step / distance * maxDistance;
}

}  // namespace

float CameraController::SwerveSpeed() const { return RemoteSettings::SwerveSpeed.Get(swerveSpeed); }
float CameraController::MinDistanceToMove() const { return RemoteSettings::MinDistanceToMove.Get(minDistanceToMove); }
float CameraController::MinSwerveDistance() const { return RemoteSettings::MinSwerveDistance.Get(minSwerveDistance); }

void CameraController::Awake() {
    const int screenWidth = engine::Engine::Current().GetScreen().width;
    // Scales drags so that the same share of the screen asks for the same travel: a width of 1080
    // on a 720 pixel screen gives 1.5, so 72 pixels count as 108. An unknown screen width falls
    // back to 1.
    _resolutionMultiplier = screenWidth > 0 ? width / static_cast<float>(screenWidth) : 1.0f;
    minSwerveDistance *= _resolutionMultiplier;
}

void CameraController::Start() {
    _mainCamera = engine::Camera::Main();
    _inputManager = brenvo_core::Singleton::Get<brenvo_core::InputManager>();
    _tileManager = brenvo_core::Singleton::Get<board::TileManager>();
    _colorGradientChanger = brenvo_core::Singleton::Get<board::ColorGradientChanger>();
    Subscribe();
    if (controlledCamera && controlledCameraZoomInBound) {
        // The magnitude is the distance from the zoom-in bound, 0 being closest. Local positions
        // are compared, so camera and bounds need to share a parent space.
        _defaultMagnitude = glm::distance(controlledCamera->transform().LocalPosition(),
                                          controlledCameraZoomInBound->transform().LocalPosition());
        _currentMagnitude = _defaultMagnitude;
    }
}

// Disabled, the controller stops listening; enabled again, it resumes.
void CameraController::OnEnable() {
    // Before Start the input manager is not fetched yet, and Start subscribes by itself.
    if (HasStarted()) Subscribe();
}

void CameraController::OnDisable() { _subscription.Clear(); }

void CameraController::Subscribe() {
    brenvo_core::InputManager* input = _inputManager.Get();
    // Both Start and OnEnable lead here; the Active check keeps handlers from being added twice.
    if (!input || _subscription.Active()) return;
    using brenvo_core::TouchEventArgs;
    _subscription.Add(*input, input->OnStartTouch, [this](const void* s, const TouchEventArgs& a) { StartTouch(s, a); });
    _subscription.Add(*input, input->OnPerformingTouch,
                      [this](const void* s, const TouchEventArgs& a) { PerformingTouch(s, a); });
    _subscription.Add(*input, input->OnEndTouch, [this](const void* s, const TouchEventArgs& a) { EndTouch(s, a); });
    _subscription.Add(*input, input->OnPerformingDoubleTouch,
                      [this](const void* s, const DoubleTouchEventArgs& a) { DoubleTouch(s, a); });
}

void CameraController::Update() {
    engine::Camera* camera = _mainCamera.Get();
    board::ColorGradientChanger* colors = _colorGradientChanger.Get();
    if (!camera || !colors || !controlledCamera) return;
    camera->backgroundColor = colors->GiveCameraGradientValue(controlledCamera->transform().Position());
}

bool CameraController::OverUI(engine::Vec2 position) const {
    brenvo_core::InputManager* input = _inputManager.Get();
    return input && input->IsRaycastHittingUIObject(position);
}

void CameraController::StartTouch(const void* /*sender*/, const brenvo_core::TouchEventArgs& args) {
    if (DisableInput) return;
    if (!OverUI(args.Position)) _touchStarted = true;
    _touchEventArgs = args;
}

void CameraController::PerformingTouch(const void* /*sender*/, const brenvo_core::TouchEventArgs& args) {
    if (DisableInput) return;
    // Over the interface only the reference moves, so the pivot does not jump when the finger
    // slides off it.
    if (OverUI(args.Position) || !_touchEventArgs) {
        _touchEventArgs = args;
        return;
    }
    const engine::Vec2 reference = _touchEventArgs->Position;
    // The reference stays put here: with a threshold of 10, three moves of 4 the same way measure
    // 4, 8 and 12, and the third moves the pivot by all 12.
    if (glm::distance(args.Position, reference) < minSwerveDistance) return;  // small moves add up

    _isSliding = true;
    engine::GameObject* pivot = targetTransform.Get();
    if (pivot) {
        const float k = MinDistanceToMove() * _resolutionMultiplier;
        const float dx = std::abs(args.Position.x - reference.x);
        const float dy = std::abs(args.Position.y - reference.y);
        const engine::Vec3 position = pivot->transform().Position();
        // The pivot goes against the finger: at x = 2 with k = 0.01, a drag of 50 pixels to the
        // right sets the goal to 1.5.
        engine::Vec3 goal = position;
        // Each test only stops moves that would go further out of bounds.
        if (position.x >= NegativeXBound && args.Position.x > reference.x) goal.x = position.x - dx * k;
        if (position.x <= PositiveXBound && args.Position.x < reference.x) goal.x = position.x + dx * k;
        if (position.z >= NegativeZBound && args.Position.y > reference.y) goal.z = position.z - dy * k;
        if (position.z <= PositiveZBound && args.Position.y < reference.y) goal.z = position.z + dy * k;
        // The cap applies per touch event and to the whole diagonal step. Travel beyond it is
        // dropped, since the reference moves on to the current touch below.
        const float maxStep = SwerveSpeed() * engine::Engine::Current().Time().FixedDeltaTime();
        pivot->transform().SetPosition(MoveTowards(position, goal, maxStep));
    }
    _touchEventArgs = args;
}

void CameraController::EndTouch(const void* /*sender*/, const brenvo_core::TouchEventArgs& /*args*/) {
    // Without this the next pinch would be measured against the finger distance of the last one.
    _doubleTouchEventArgs.reset();
    _touchStarted = false;
    _isSliding = false;
}

void CameraController::DoubleTouch(const void* /*sender*/, const DoubleTouchEventArgs& args) {
    brenvo_core::InputManager* input = _inputManager.Get();
    if (!input || !input->HasDoubleTouch()) {
        _doubleTouchEventArgs.reset();
        return;
    }
    if (OverUI(args.Position1) || OverUI(args.Position2)) {
        _doubleTouchEventArgs = args;
        return;
    }
    engine::GameObject* near = controlledCameraZoomInBound.Get();
    engine::GameObject* far = controlledCameraZoomOutBound.Get();
    engine::GameObject* camera = controlledCamera.Get();
    if (!near || !far || !camera) {
        _doubleTouchEventArgs.reset();
        return;
    }
    // The first event of a pinch is compared with itself, so neither branch below changes the
    // magnitude.
    if (!_doubleTouchEventArgs) _doubleTouchEventArgs = args;

    const engine::Vec3 nearPosition = near->transform().LocalPosition();
    const engine::Vec3 farPosition = far->transform().LocalPosition();
    const float limit = glm::distance(nearPosition, farPosition);
    const engine::Vec3 direction = limit > 0 ? (farPosition - nearPosition) / limit : engine::Vec3(0, 0, 0);
    const float previous = _doubleTouchEventArgs->Distance;
    const float delta = std::abs(args.Distance - previous);

    // The step is a fixed part plus a share of the change: with 0.5 and a divisor of 100, a spread
    // from 200 to 250 takes off 0.5 + 0.5 = 1. The max catches a step whose second part alone
    // would pass 0.
    if (args.Distance > previous) {  // spread: closer
        if (_currentMagnitude - magnitudeRemoveValue < 0) {
            _currentMagnitude = 0;
        } else {
            _currentMagnitude = std::max(0.0f, _currentMagnitude - (magnitudeRemoveValue + delta / touchDistanceDivideValue));
        }
    } else if (args.Distance < previous) {  // pinch: farther
        if (_currentMagnitude + magnitudeRemoveValue > limit) {
            _currentMagnitude = limit;
        } else {
            _currentMagnitude =
                std::min(limit, _currentMagnitude + magnitudeRemoveValue + delta / touchDistanceDivideValue);
        }
    }

    engine::Vec3 position = nearPosition + direction * _currentMagnitude;
    // These checks rely on the zoom-out bound being no lower than the zoom-in bound; with the
    // heights swapped the camera would end at the zoom-in bound every time.
    if (position.y > farPosition.y) position = farPosition;
    if (position.y < nearPosition.y) position = nearPosition;
    camera->transform().SetLocalPosition(position);
    _doubleTouchEventArgs = args;
}

}  // namespace game
