#include "board/CameraController.h"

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

// A placed tile's ring of neighbours reaches this far from its centre.
// and a margin keeps it clear of the screen's bands.
constexpr float kRingHalfWidth = 3.0f;
constexpr float kRingHalfDepth = 3.2f;
constexpr float kEaseRate = 5.0f;  // per second: about 0.6 s to settle
constexpr float kSettled = 0.01f;  // world units
constexpr int kZoomSteps = 24;     // candidate zooms between the present one and the farthest

engine::Vec3 MoveTowards(const engine::Vec3& from, const engine::Vec3& to, float maxDistance) {
    const engine::Vec3 step = to - from;
    const float distance = glm::length(step);
    if (distance <= maxDistance || distance == 0) return to;
    return from + step / distance * maxDistance;
}

}  // namespace

float CameraController::SwerveSpeed() const { return RemoteSettings::SwerveSpeed.Get(swerveSpeed); }
float CameraController::MinDistanceToMove() const { return RemoteSettings::MinDistanceToMove.Get(minDistanceToMove); }
float CameraController::MinSwerveDistance() const { return RemoteSettings::MinSwerveDistance.Get(minSwerveDistance); }

void CameraController::Awake() {
    const int screenWidth = engine::Engine::Current().GetScreen().width;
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
        _defaultMagnitude = glm::distance(controlledCamera->transform().LocalPosition(),
                                          controlledCameraZoomInBound->transform().LocalPosition());
        _currentMagnitude = _defaultMagnitude;
    }
}

// Disabled, the controller stops listening; enabled again, it resumes.
void CameraController::OnEnable() {
    if (HasStarted()) Subscribe();
}

void CameraController::OnDisable() { _subscription.Clear(); }

void CameraController::Subscribe() {
    brenvo_core::InputManager* input = _inputManager.Get();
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
    const engine::Screen& screen = engine::Engine::Current().GetScreen();
    if (_screenWidth != screen.width || _screenHeight != screen.height) {
        if (_screenWidth != 0) FrameBoard();  // a resized window frames the board again
        _screenWidth = screen.width;
        _screenHeight = screen.height;
    }
    EaseFraming(engine::Engine::Current().Time().DeltaTime());

    engine::Camera* camera = _mainCamera.Get();
    board::ColorGradientChanger* colors = _colorGradientChanger.Get();
    if (!camera || !colors || !controlledCamera) return;
    camera->backgroundColor = colors->GiveCameraGradientValue(controlledCamera->transform().Position());
}

void CameraController::Area::Add(const Area& other) {
    min = glm::min(min, other.min);
    max = glm::max(max, other.max);
}

void CameraController::KeepInView(const engine::Vec3& placedTile) {
    const Area ring{{placedTile.x - kRingHalfWidth, placedTile.z - kRingHalfDepth},
                    {placedTile.x + kRingHalfWidth, placedTile.z + kRingHalfDepth}};
    if (_boardArea) _boardArea->Add(ring); else _boardArea = ring;
    if (_framing && _framedArea) _framedArea->Add(ring); else _framedArea = ring;
    _framing = true;
}

void CameraController::FrameBoard() {
    if (!_boardArea) return;
    _framedArea = _boardArea;
    _framing = true;
}

bool CameraController::FingerDown() const {
    return _touchStarted || !engine::Engine::Current().Input().ActiveFingers().empty();
}

void CameraController::PlaceCameraAt(float magnitude) {
    engine::GameObject* near = controlledCameraZoomInBound.Get();
    engine::GameObject* far = controlledCameraZoomOutBound.Get();
    if (!near || !far || !controlledCamera) return;
    const engine::Vec3 a = near->transform().LocalPosition();
    const engine::Vec3 b = far->transform().LocalPosition();
    const float limit = glm::distance(a, b);
    controlledCamera->transform().SetLocalPosition(limit > 0 ? a + (b - a) * (magnitude / limit) : a);
}

std::optional<CameraController::Area> CameraController::VisibleGround(float magnitude) {
    engine::Camera* camera = _mainCamera.Get();
    if (!camera) return std::nullopt;
    const engine::Screen& screen = engine::Engine::Current().GetScreen();
    const engine::UiRect rect = boardArea ? boardArea()
                                          : engine::UiRect{{0, 0}, {static_cast<float>(screen.width),
                                                                    static_cast<float>(screen.height)}};
    PlaceCameraAt(magnitude);
    engine::Vec2 corners[5];
    const engine::Vec2 points[5] = {rect.min, {rect.max.x, rect.min.y}, {rect.min.x, rect.max.y}, rect.max,
                                    rect.Center()};
    bool ok = rect.Size().x > 0 && rect.Size().y > 0;
    for (int i = 0; i < 5 && ok; ++i) {
        const engine::Ray ray = camera->ScreenPointToRay(points[i]);
        if (ray.direction.y >= -1e-4f) ok = false;  // above the horizon
        else corners[i] = engine::Vec2(ray.At(-ray.origin.y / ray.direction.y).x, ray.At(-ray.origin.y / ray.direction.y).z);
    }
    PlaceCameraAt(_currentMagnitude);
    if (!ok) return std::nullopt;
    // The rectangle inside the seen trapezoid: the near edge is the narrower.
    return Area{{std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[1].y)},
                {std::min(corners[1].x, corners[3].x), std::min(corners[2].y, corners[3].y)},
                corners[4]};
}

void CameraController::EaseFraming(float deltaTime) {
    if (!_framing || !_framedArea) return;
    engine::GameObject* pivot = targetTransform.Get();
    if (!pivot || FingerDown()) {
        _framing = false;  // the player's finger takes over
        return;
    }
    // The nearest zoom, from the present one outwards, at which an area fits.
    const engine::GameObject* near = controlledCameraZoomInBound.Get();
    const engine::GameObject* far = controlledCameraZoomOutBound.Get();
    const float limit = near && far ? glm::distance(near->transform().LocalPosition(), far->transform().LocalPosition())
                                    : _currentMagnitude;
    auto fit = [&](const Area& area, float& magnitude, Area& seen) {
        const engine::Vec2 size = area.max - area.min;
        for (int step = 0; step <= kZoomSteps; ++step) {
            magnitude = _currentMagnitude + (limit - _currentMagnitude) * static_cast<float>(step) / kZoomSteps;
            const std::optional<Area> ground = VisibleGround(magnitude);
            if (!ground) continue;
            seen = *ground;
            if (seen.max.x - seen.min.x >= size.x && seen.max.y - seen.min.y >= size.y) return true;
        }
        return false;
    };
    // The whole board when it fits within the zoom limits, else the cells
    // asked for; what fits nowhere is centred at the farthest zoom.
    float magnitude = _currentMagnitude;
    Area seen;
    Area want = *_framedArea;
    bool centre = false;
    if (_boardArea && fit(*_boardArea, magnitude, seen)) {
        want = *_boardArea;
        centre = true;  // the whole board sits in the middle of its part of the screen
    } else if (!fit(want, magnitude, seen)) {
        const std::optional<Area> ground = VisibleGround(magnitude = limit);
        if (!ground) {
            _framing = false;
            return;
        }
        seen = *ground;
    }
    const engine::Vec2 wantSize = want.max - want.min;

    // The smallest pan that brings the area inside; centred when it is too big.
    engine::Vec2 shift(0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        if (centre)  // on screen, not on the foreshortened ground
            shift[axis] = (want.min[axis] + want.max[axis]) * 0.5f - seen.middle[axis];
        else if (wantSize[axis] > seen.max[axis] - seen.min[axis])
            shift[axis] = (want.min[axis] + want.max[axis] - seen.min[axis] - seen.max[axis]) * 0.5f;
        else if (want.min[axis] < seen.min[axis])
            shift[axis] = want.min[axis] - seen.min[axis];
        else if (want.max[axis] > seen.max[axis])
            shift[axis] = want.max[axis] - seen.max[axis];
    }
    const engine::Vec3 at = pivot->transform().Position();
    const engine::Vec3 goal{std::clamp(at.x + shift.x, std::min(NegativeXBound, PositiveXBound), std::max(NegativeXBound, PositiveXBound)),
                            at.y,
                            std::clamp(at.z + shift.y, std::min(NegativeZBound, PositiveZBound), std::max(NegativeZBound, PositiveZBound))};
    const float t = 1.0f - std::exp(-kEaseRate * std::max(deltaTime, 0.0f));
    const engine::Vec3 next = glm::mix(at, goal, t);
    const float nextMagnitude = glm::mix(_currentMagnitude, magnitude, t);
    pivot->transform().SetPosition(next);
    _currentMagnitude = nextMagnitude;
    PlaceCameraAt(_currentMagnitude);
    if (glm::distance(next, goal) < kSettled && std::abs(nextMagnitude - magnitude) < kSettled) {
        pivot->transform().SetPosition(goal);
        _currentMagnitude = magnitude;
        PlaceCameraAt(_currentMagnitude);
        _framing = false;
    }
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
    if (OverUI(args.Position) || !_touchEventArgs) {
        _touchEventArgs = args;
        return;
    }
    const engine::Vec2 reference = _touchEventArgs->Position;
    // Small moves add up. A touch that leaves the tap rule always pans, even
    // on a screen so small that the scaled threshold would be wider.
    const float threshold =
        std::min(minSwerveDistance, engine::Input::TapTravelPixels(engine::Engine::Current().GetScreen()));
    if (glm::distance(args.Position, reference) < threshold) return;

    _isSliding = true;
    engine::GameObject* pivot = targetTransform.Get();
    if (pivot) {
        const float k = MinDistanceToMove() * _resolutionMultiplier;
        const float dx = std::abs(args.Position.x - reference.x);
        const float dy = std::abs(args.Position.y - reference.y);
        const engine::Vec3 position = pivot->transform().Position();
        engine::Vec3 goal = position;
        // Each test only stops moves that would go further out of bounds.
        if (position.x >= NegativeXBound && args.Position.x > reference.x) goal.x = position.x - dx * k;
        if (position.x <= PositiveXBound && args.Position.x < reference.x) goal.x = position.x + dx * k;
        if (position.z >= NegativeZBound && args.Position.y > reference.y) goal.z = position.z - dy * k;
        if (position.z <= PositiveZBound && args.Position.y < reference.y) goal.z = position.z + dy * k;
        const float maxStep = SwerveSpeed() * engine::Engine::Current().Time().FixedDeltaTime();
        pivot->transform().SetPosition(MoveTowards(position, goal, maxStep));
    }
    _touchEventArgs = args;
}

void CameraController::EndTouch(const void* /*sender*/, const brenvo_core::TouchEventArgs& /*args*/) {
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
    if (!_doubleTouchEventArgs) _doubleTouchEventArgs = args;

    const engine::Vec3 nearPosition = near->transform().LocalPosition();
    const engine::Vec3 farPosition = far->transform().LocalPosition();
    const float limit = glm::distance(nearPosition, farPosition);
    const engine::Vec3 direction = limit > 0 ? (farPosition - nearPosition) / limit : engine::Vec3(0, 0, 0);
    const float previous = _doubleTouchEventArgs->Distance;
    const float delta = std::abs(args.Distance - previous);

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
    if (position.y > farPosition.y) position = farPosition;
    if (position.y < nearPosition.y) position = nearPosition;
    camera->transform().SetLocalPosition(position);
    _doubleTouchEventArgs = args;
}

}  // namespace game
