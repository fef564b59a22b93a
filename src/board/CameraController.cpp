/*
 * Moves the board's camera, either by the player's drag and pinch or by an eased framing that
 * brings placed tiles or the whole board into view. A pan moves the pivot targetTransform over the
 * ground; a zoom slides controlledCamera along the line between two bounds, with _currentMagnitude
 * as its distance from the near one. KeepInView and FrameBoard only record what is wanted, and
 * Update works out the pan and zoom anew each frame until they settle. A move by the player ends
 * the framing and narrows what later placements ask for. The searches for a fitting view pose the
 * real camera for a moment, so they must put it back before they return.
 */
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
// After 0.6 s the share covered is 1 - exp(-3), about 95 percent.
constexpr float kEaseRate = 5.0f;  // per second: about 0.6 s to settle
constexpr float kSettled = 0.01f;  // world units
constexpr int kZoomSearchSteps = 12;  // halvings of the zoom range: a 400-unit range to a tenth

// A target within reach is returned exactly, so the move ends on it without overshoot. The zero
// test keeps the division below from a zero length. From x 0 to x 10 with a step of 2 the result
// is x 2.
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
    // Scales pixel distances to a reference screen: a width of 1080 on a screen 540 pixels wide
    // gives 2. The field minSwerveDistance is scaled in place, so this must run only once.
    _resolutionMultiplier = screenWidth > 0 ? width / static_cast<float>(screenWidth) : 1.0f;
    minSwerveDistance *= _resolutionMultiplier;
}

void CameraController::Start() {
    _mainCamera = engine::Camera::Main();
    _inputManager = brenvo_core::Singleton::Get<brenvo_core::InputManager>();
    _tileManager = brenvo_core::Singleton::Get<board::TileManager>();
    _colorGradientChanger = brenvo_core::Singleton::Get<board::ColorGradientChanger>();
    // Needs the input manager found above; without one Subscribe does nothing.
    Subscribe();
    if (controlledCamera && controlledCameraZoomInBound) {
        // The starting zoom is taken from where the scene places the camera, measured from the
        // near bound.
        _defaultMagnitude = glm::distance(controlledCamera->transform().LocalPosition(),
                                          controlledCameraZoomInBound->transform().LocalPosition());
        _currentMagnitude = _defaultMagnitude;
    }
}

// Disabled, the controller stops listening; enabled again, it resumes.
void CameraController::OnEnable() {
    // Before Start the input manager has not been looked up yet, so the first subscription is left
    // to Start.
    if (HasStarted()) Subscribe();
}

void CameraController::OnDisable() { _subscription.Clear(); }

void CameraController::Subscribe() {
    brenvo_core::InputManager* input = _inputManager.Get();
    // Start and OnEnable both come here; the Active test keeps a touch from being handled twice.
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
        // The stored size is 0 on the first update, which therefore only records the screen and
        // frames nothing.
        if (_screenWidth != 0) FrameBoard();  // a resized window frames the board again
        _screenWidth = screen.width;
        _screenHeight = screen.height;
    }
    // A hint or a quest card coming or going changes where the board may lie.
    std::vector<engine::UiRect> areas = BoardAreas();
    // The sizes are compared first because std::equal with three iterators would read past the end
    // of a shorter second list.
    const bool areasChanged = areas.size() != _lastAreas.size() ||
                              !std::equal(areas.begin(), areas.end(), _lastAreas.begin(),
                                          [](const engine::UiRect& a, const engine::UiRect& b) {
                                              return a.min == b.min && a.max == b.max;
                                          });
    if (areasChanged) {
        // The first set of areas is only stored, and a view the player has moved is not pulled
        // away by a card that comes or goes.
        if (!_lastAreas.empty() && !_playerMovedView) FrameBoard();
        _lastAreas = std::move(areas);
    }
    // Runs before the colour is read, so the background matches the position the camera has in
    // this frame.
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

// Grows the known board by the tile's ring and asks for a framing. A tile at x 10, z 4 adds x 7 to
// 13 and z 0.8 to 7.2. The board area grows even when the view is left alone, so that a later
// FrameBoard covers every tile reported here.
void CameraController::KeepInView(const engine::Vec3& placedTile) {
    const Area ring{{placedTile.x - kRingHalfWidth, placedTile.z - kRingHalfDepth},
                    {placedTile.x + kRingHalfWidth, placedTile.z + kRingHalfDepth}};
    if (_boardArea) _boardArea->Add(ring); else _boardArea = ring;
    if (_playerMovedSinceKeep) {
        // The player has just set the view: this placement leaves it as it is.
        _playerMovedSinceKeep = false;
        _framing = false;
        _framedArea.reset();
        return;
    }
    // While a framing is still under way the rings are joined, so tiles placed in quick succession
    // all come into view; otherwise the area starts afresh with this ring.
    if (_framing && _framedArea) _framedArea->Add(ring); else _framedArea = ring;
    _ringsOnly = _playerMovedView;
    _framing = true;
}

// Frames the whole board even after the player has moved the view. The player's flag is kept, so
// the next placement goes back to asking for rings only.
void CameraController::FrameBoard() {
    if (!_boardArea) return;
    _framedArea = _boardArea;
    _ringsOnly = false;
    _framing = true;
}

// The two flags last differently: _playerMovedSinceKeep is used up by the next placement, while
// _playerMovedView stays set and limits later placements to their own rings.
void CameraController::PlayerMoved() {
    _playerMovedView = true;
    _playerMovedSinceKeep = true;
    _framing = false;
}

// _touchStarted is set only for touches off the UI; the active fingers are asked as well, so a
// finger resting on a button also counts.
bool CameraController::FingerDown() const {
    return _touchStarted || !engine::Engine::Current().Input().ActiveFingers().empty();
}

// Without both bounds the current zoom is its own limit, so a search has no room to go farther.
float CameraController::ZoomLimit() const {
    const engine::GameObject* near = controlledCameraZoomInBound.Get();
    const engine::GameObject* far = controlledCameraZoomOutBound.Get();
    return near && far ? glm::distance(near->transform().LocalPosition(), far->transform().LocalPosition())
                       : _currentMagnitude;
}

// Magnitude 5 with bounds 20 apart puts the camera a quarter of the way from near to far. Nothing
// is clamped, and _currentMagnitude is left alone, which lets the searches try other zooms and
// then return by passing that field.
void CameraController::PlaceCameraAt(float magnitude) {
    engine::GameObject* near = controlledCameraZoomInBound.Get();
    engine::GameObject* far = controlledCameraZoomOutBound.Get();
    if (!near || !far || !controlledCamera) return;
    const engine::Vec3 a = near->transform().LocalPosition();
    const engine::Vec3 b = far->transform().LocalPosition();
    const float limit = glm::distance(a, b);
    controlledCamera->transform().SetLocalPosition(limit > 0 ? a + (b - a) * (magnitude / limit) : a);
}

std::vector<engine::UiRect> CameraController::BoardAreas() const {
    // The list must hold at least one area, since EaseFraming takes the first when nothing fits.
    if (boardAreas) return boardAreas();
    const engine::Screen& screen = engine::Engine::Current().GetScreen();
    return {engine::UiRect{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}}};
}

// Finds the ground seen through a screen rectangle at a trial zoom, with the pivot where it is.
// Rays through the corners and the centre are cut with the plane y = 0, and the results are in
// world x and z.
std::optional<CameraController::Area> CameraController::VisibleGround(float magnitude, const engine::UiRect& rect) {
    engine::Camera* camera = _mainCamera.Get();
    if (!camera || rect.Size().x <= 0 || rect.Size().y <= 0) return std::nullopt;
    PlaceCameraAt(magnitude);
    engine::Vec2 corners[5];
    // The order matters to the bounds below: 0 and 2 are the left side, 1 and 3 the right, 0 and 1
    // the near edge, 2 and 3 the far one.
    const engine::Vec2 points[5] = {rect.min, {rect.max.x, rect.min.y}, {rect.min.x, rect.max.y}, rect.max,
                                    rect.Center()};
    bool ok = true;
    for (int i = 0; i < 5 && ok; ++i) {
        const engine::Ray ray = camera->ScreenPointToRay(points[i]);
        // A level or rising ray never meets the ground, and the small margin keeps the division
        // from a value near zero. From height 10 with a direction of -0.5 the hit is 20 along the
        // ray.
        if (ray.direction.y >= -1e-4f) ok = false;  // above the horizon
        else corners[i] = engine::Vec2(ray.At(-ray.origin.y / ray.direction.y).x, ray.At(-ray.origin.y / ray.direction.y).z);
    }
    // Put back before either return, so a failed try does not leave the camera at the trial zoom.
    PlaceCameraAt(_currentMagnitude);
    if (!ok) return std::nullopt;
    // The rectangle inside the seen trapezoid: the near edge is the narrower.
    return Area{{std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[1].y)},
                {std::min(corners[1].x, corners[3].x), std::min(corners[2].y, corners[3].y)},
                corners[4]};
}

// Picks, among the screen areas, the one that shows an area of this size from the nearest zoom,
// but no nearer than from. Only sizes are compared, because the caller pans afterwards. When
// nothing fits, the result is false and the outputs keep their values.
bool CameraController::Fit(const Area& area, float from, float& magnitude, Area& seen, engine::UiRect* chosen) {
    // A camera already beyond the far bound must not turn the search range around.
    const float limit = std::max(ZoomLimit(), from);
    const engine::Vec2 size = area.max - area.min;
    auto fitsAt = [&](float m, const engine::UiRect& rect, Area* ground) {
        const std::optional<Area> g = VisibleGround(m, rect);
        if (!g || g->max.x - g->min.x < size.x || g->max.y - g->min.y < size.y) return false;
        if (ground) *ground = *g;
        return true;
    };
    // Farther shows more: the nearest zoom that fits is found by halving.
    bool found = false;
    for (const engine::UiRect& rect : BoardAreas()) {
        if (!fitsAt(limit, rect, nullptr)) continue;
        float lo = from, hi = limit;
        if (fitsAt(from, rect, nullptr)) {
            hi = from;
        } else {
            // Throughout, hi fits and lo does not, so the end result hi surely fits. Between 10
            // and 30 the first try is 20; if that fits, the next is 15.
            for (int i = 0; i < kZoomSearchSteps; ++i) {
                const float mid = (lo + hi) * 0.5f;
                (fitsAt(mid, rect, nullptr) ? hi : lo) = mid;
            }
        }
        // The found test comes first because magnitude holds the caller's value until an area has
        // fitted. On a tie the earlier area stays.
        if (found && hi >= magnitude) continue;
        magnitude = hi;
        fitsAt(hi, rect, &seen);
        if (chosen) *chosen = rect;
        found = true;
    }
    return found;
}

// Poses the camera as it would stand at pivotAt and magnitude, lets `look`
// use it, and puts it back where it is: the framing asks "what if" without
// moving the view. False without a camera or a pivot.
bool CameraController::PosedAt(const engine::Vec3& pivotAt, float magnitude,
                               const std::function<void(engine::Camera&)>& look) {
    engine::Camera* camera = _mainCamera.Get();
    engine::GameObject* pivot = targetTransform.Get();
    if (!camera || !pivot) return false;
    const engine::Vec3 was = pivot->transform().Position();
    pivot->transform().SetPosition(pivotAt);
    PlaceCameraAt(magnitude);
    look(*camera);
    pivot->transform().SetPosition(was);
    // The zoom is restored from _currentMagnitude, so look must not change that field.
    PlaceCameraAt(_currentMagnitude);
    return true;
}

// Gives the screen box around an area on the ground, in pixels. Perspective keeps straight edges
// straight, so the four corners are enough.
std::optional<engine::UiRect> CameraController::ScreenBox(const Area& area, const engine::Vec3& pivotAt,
                                                          float magnitude) {
    std::optional<engine::UiRect> box;
    if (!PosedAt(pivotAt, magnitude, [&](engine::Camera& camera) {
            for (const engine::Vec2& corner :
                 {area.min, area.max, engine::Vec2(area.min.x, area.max.y), engine::Vec2(area.max.x, area.min.y)}) {
                const engine::Vec3 p = camera.WorldToScreenPoint({corner.x, 0.0f, corner.y});
                if (p.z <= 0) {
                    // A corner at or behind the camera has no usable screen point, so the whole
                    // box is dropped. The return leaves only the lambda, and PosedAt still puts
                    // the camera back.
                    box.reset();
                    return;
                }
                const engine::Vec2 q(p.x, p.y);
                box = box ? engine::UiRect{glm::min(box->min, q), glm::max(box->max, q)} : engine::UiRect{q, q};
            }
        }))
        return std::nullopt;
    return box;
}

std::optional<engine::Vec2> CameraController::GroundUnder(const engine::Vec2& screenPoint, const engine::Vec3& pivotAt,
                                                          float magnitude) {
    engine::Ray ray{};
    if (!PosedAt(pivotAt, magnitude, [&](engine::Camera& camera) { ray = camera.ScreenPointToRay(screenPoint); }))
        return std::nullopt;
    if (ray.direction.y >= -1e-4f) return std::nullopt;
    const engine::Vec3 hit = ray.At(-ray.origin.y / ray.direction.y);
    return engine::Vec2(hit.x, hit.z);
}

// Refines a shift worked out on the ground until the area's box is centred in rect on the screen.
// It yields nothing when the box would still stick out, and the caller then keeps its own shift.
std::optional<engine::Vec2> CameraController::CentreOnScreen(const Area& area, const engine::UiRect& rect,
                                                             engine::Vec2 shift, float magnitude) {
    const engine::GameObject* pivot = targetTransform.Get();
    if (!pivot) return std::nullopt;
    const engine::Vec3 at = pivot->transform().Position();
    auto pivotFor = [&](const engine::Vec2& s) { return at + engine::Vec3(s.x, 0.0f, s.y); };
    // A pan moves the picture almost rigidly: a few corrections settle it.
    for (int i = 0; i < 3; ++i) {
        const std::optional<engine::UiRect> box = ScreenBox(area, pivotFor(shift), magnitude);
        if (!box) return std::nullopt;
        const auto from = GroundUnder(box->Center(), pivotFor(shift), magnitude);
        const auto to = GroundUnder(rect.Center(), pivotFor(shift), magnitude);
        if (!from || !to) return std::nullopt;
        // The ground under the box's centre has to come to where the rect's centre looks now, so
        // the pivot moves by the difference: from x 6 to x 4 adds 2.
        shift += *from - *to;
    }
    const std::optional<engine::UiRect> box = ScreenBox(area, pivotFor(shift), magnitude);
    constexpr float kSlack = 1.0f;  // pixels
    if (!box || box->min.x < rect.min.x - kSlack || box->min.y < rect.min.y - kSlack ||
        box->max.x > rect.max.x + kSlack || box->max.y > rect.max.y + kSlack)
        return std::nullopt;
    return shift;
}

// Moves the far bound outwards by a quarter at a time, 20 to 25 to 31.25, until the area fits or
// maxZoomOutReach is met. The bound stays there, so the player's pinch gains the same range.
void CameraController::ReachOutFor(const Area& area) {
    engine::GameObject* near = controlledCameraZoomInBound.Get();
    engine::GameObject* far = controlledCameraZoomOutBound.Get();
    if (!near || !far) return;
    float magnitude = 0;
    Area seen;
    for (int i = 0; i < 16; ++i) {
        const float limit = ZoomLimit();
        // Passing the limit as the start makes Fit a plain test at that one zoom. A limit of zero
        // has to stop here, as the step below divides by it.
        if (limit <= 0 || limit >= maxZoomOutReach || Fit(area, limit, magnitude, seen)) return;
        const engine::Vec3 a = near->transform().LocalPosition();
        const engine::Vec3 b = far->transform().LocalPosition();
        far->transform().SetLocalPosition(a + (b - a) * (std::min(limit * 1.25f, maxZoomOutReach) / limit));
    }
}

// Takes one step towards the wanted view. The goal is computed again each frame, so a tile placed
// or an area changed midway simply redirects the movement.
void CameraController::EaseFraming(float deltaTime) {
    if (!_framing || !_framedArea) return;
    engine::GameObject* pivot = targetTransform.Get();
    if (!pivot || FingerDown()) {
        _framing = false;  // the player's finger takes over
        return;
    }
    // The whole board, when the camera frames on its own; else the cells
    // asked for. Either within the zoom limits, whose far one grows to fit.
    const bool whole = !_ringsOnly && _boardArea;
    Area want = whole ? *_boardArea : *_framedArea;
    ReachOutFor(want);
    float magnitude = _currentMagnitude;
    Area seen;
    engine::UiRect rect;
    // The search starts at the current zoom, so a view that fits never brings the camera closer
    // than it is.
    bool fits = Fit(want, _currentMagnitude, magnitude, seen, &rect);
    if (!fits) {
        // Too big even at the limit: take the farthest zoom and the first area, and measure the
        // ground there for the centring below.
        const std::optional<Area> ground = VisibleGround(magnitude = ZoomLimit(), BoardAreas().front());
        if (!ground) {
            _framing = false;
            return;
        }
        seen = *ground;
    }
    const engine::Vec2 wantSize = want.max - want.min;

    // The whole board sits in the middle of its part of the screen (as seen,
    // not on the foreshortened ground) as far as it stays inside; the cells
    // asked for move in by the smallest pan; what is too big is centred.
    engine::Vec2 shift(0, 0);
    for (int axis = 0; axis < 2; ++axis) {
        // With 0 to 10 seen and 7 to 13 wanted, the shift may lie between 3 and 7, and the
        // smallest pan is 3. An area wider than the view would put lowest above highest, which
        // std::clamp does not allow, so the first branch takes that case.
        const float lowest = want.max[axis] - seen.max[axis];  // smallest shift that keeps the far side in
        const float highest = want.min[axis] - seen.min[axis];
        if (!fits || wantSize[axis] > seen.max[axis] - seen.min[axis])
            shift[axis] = (want.min[axis] + want.max[axis] - seen.min[axis] - seen.max[axis]) * 0.5f;
        else if (whole)
            shift[axis] = std::clamp((want.min[axis] + want.max[axis]) * 0.5f - seen.middle[axis], lowest, highest);
        else
            shift[axis] = std::clamp(0.0f, lowest, highest);
    }
    if (whole && fits) {
        if (const std::optional<engine::Vec2> centred = CentreOnScreen(want, rect, shift, magnitude)) shift = *centred;
    }
    const engine::Vec3 at = pivot->transform().Position();
    // The bounds may be given in either order; min and max sort them, as std::clamp needs the
    // lower one first.
    const engine::Vec3 goal{std::clamp(at.x + shift.x, std::min(NegativeXBound, PositiveXBound), std::max(NegativeXBound, PositiveXBound)),
                            at.y,
                            std::clamp(at.z + shift.y, std::min(NegativeZBound, PositiveZBound), std::max(NegativeZBound, PositiveZBound))};
    // The exponential makes the easing independent of the frame rate: two steps of 0.01 s cover as
    // much as one of 0.02 s. A negative time counts as none.
    const float t = 1.0f - std::exp(-kEaseRate * std::max(deltaTime, 0.0f));
    const engine::Vec3 next = glm::mix(at, goal, t);
    const float nextMagnitude = glm::mix(_currentMagnitude, magnitude, t);
    pivot->transform().SetPosition(next);
    _currentMagnitude = nextMagnitude;
    PlaceCameraAt(_currentMagnitude);
    // Easing only creeps up on its goal, so a close enough view is set exactly and the framing
    // ends. Both pan and zoom must have settled.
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
    // A touch that begins on the UI is not counted as started, but its position is still kept as
    // the reference for later moves.
    if (!OverUI(args.Position)) _touchStarted = true;
    _touchEventArgs = args;
}

void CameraController::PerformingTouch(const void* /*sender*/, const brenvo_core::TouchEventArgs& args) {
    if (DisableInput) return;
    // Over the UI the reference follows the finger without panning, so the board does not jump
    // when the finger slides off a button.
    if (OverUI(args.Position) || !_touchEventArgs) {
        _touchEventArgs = args;
        return;
    }
    const engine::Vec2 reference = _touchEventArgs->Position;
    // Small moves add up. A touch that leaves the tap rule always pans, even
    // on a screen so small that the scaled threshold would be wider.
    const float threshold =
        std::min(minSwerveDistance, engine::Input::TapTravelPixels(engine::Engine::Current().GetScreen()));
    // The reference is left as it was, which is how small moves add up: with a threshold of 10,
    // three moves of 4 pixels pan on the third.
    if (glm::distance(args.Position, reference) < threshold) return;

    _isSliding = true;
    engine::GameObject* pivot = targetTransform.Get();
    if (pivot) {
        // Turns pixels into world units. The pivot goes against the finger, so the board appears
        // to follow it: 50 pixels to the right at 0.01 lower x by 0.5.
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
        // Caps the pan of a single touch event. What the cap cuts off is not made up later,
        // because the reference moves on to this position below.
        const float maxStep = SwerveSpeed() * engine::Engine::Current().Time().FixedDeltaTime();
        const engine::Vec3 moved = MoveTowards(position, goal, maxStep);
        // Pushing against a bound moves nothing and so does not count as the player setting the
        // view.
        if (moved != position) PlayerMoved();
        pivot->transform().SetPosition(moved);
    }
    _touchEventArgs = args;
}

void CameraController::EndTouch(const void* /*sender*/, const brenvo_core::TouchEventArgs& /*args*/) {
    // The next pinch must start from its own finger distance, not from where the last one ended.
    _doubleTouchEventArgs.reset();
    _touchStarted = false;
    _isSliding = false;
}

// Zooms by the change in finger distance since the last event, then places the camera between the
// bounds. Both fingers must be off the UI; over it only the reference distance is updated.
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
    // The first event of a pinch is compared with itself, so it sets the reference and does not
    // zoom.
    if (!_doubleTouchEventArgs) _doubleTouchEventArgs = args;
    const float zoomBefore = _currentMagnitude;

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
            // Each change of distance zooms by a fixed step plus a share of the change: from 10,
            // with a step of 0.5 and 20 pixels divided by 40, the result is 9.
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
    // The ends are checked by height, which relies on the far bound lying higher than the near
    // one.
    if (position.y > farPosition.y) position = farPosition;
    if (position.y < nearPosition.y) position = nearPosition;
    camera->transform().SetLocalPosition(position);
    // A pinch held at either end of the range changes nothing and leaves a running framing alone.
    if (_currentMagnitude != zoomBefore) PlayerMoved();
    _doubleTouchEventArgs = args;
}

}  // namespace game
