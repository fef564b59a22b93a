#pragma once
// The board camera. One finger drags the rig's pivot across the board within
// bounds that the board widens as tiles are placed; two fingers pinch the
// camera between a near and a far limit; every frame the sky takes the colour
// of the landscape under the camera.
//
// Drag: the finger moves the view content with it (finger right, pivot left).
// Moves shorter than minSwerveDistance accumulate until they pass it. A bound
// only stops moves that would go further out, so the pivot may step past a
// bound by one move and from there only comes back.
//
// Framing: the board asks to keep each placed tile's ring of free cells in
// view (KeepInView). While no finger is down the camera eases until the whole
// board lies inside the part of the screen the HUD and the quest cards leave
// free (the candidate that shows it largest), zooming out as far as that
// takes; the zoom-out limit grows with the board, so a usual game always fits.
// The player's view is theirs: a pan or zoom of theirs ends any easing, the
// placement that follows it moves nothing, and later placements only ease
// their own new cells into view (a pan, and a zoom out when they would not
// fit), never back to a framing of the camera's own. After a resize the
// board is framed again.
#include <functional>
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/UiElement.h"
#include "framework/DoubleTouchEventArgs.h"
#include "framework/TouchEventArgs.h"
#include "framework/TouchSubscription.h"

namespace game {

namespace board {
class ColorGradientChanger;
class TileManager;
}

class CameraController : public engine::Component {
public:
    // Editor values. The pivot that panning moves over the board.
    engine::Ref<engine::GameObject> targetTransform;
    float swerveSpeed = 30.0f;        // default of "v1_swerve_speed"; world units per second at most
    float minDistanceToMove = 0.006f;  // default of "v1_min_distance_to_move"; world units per reference pixel
    float minSwerveDistance = 10.0f;  // pixels at the reference width before a drag pans
    // The camera, moved in its parent's space for zoom, and its two limits (local positions).
    engine::Ref<engine::GameObject> controlledCamera;
    engine::Ref<engine::GameObject> controlledCameraZoomInBound;
    engine::Ref<engine::GameObject> controlledCameraZoomOutBound;
    float width = 1080;  // reference screen width
    // Parts of the camera rig, set in the scene; the code does not move them.
    engine::Ref<engine::GameObject> frontalTransform;
    engine::Ref<engine::GameObject> horizontalTransform;

    // Pan limits of the pivot; the board widens them after every placement.
    float PositiveXBound = 0;
    float NegativeXBound = 0;
    float PositiveZBound = -4;
    float NegativeZBound = 0;

    // The parts of the screen (pixels) that may show the board: between the
    // HUD bands, beside or below the quest cards. The whole screen when not set.
    std::function<std::vector<engine::UiRect>()> boardAreas;
    // How far the zoom-out limit may grow from the near limit, world units.
    float maxZoomOutReach = 400.0f;

    float magnitudeRemoveValue = 0.02f;    // fixed zoom step per two-finger sample
    float touchDistanceDivideValue = 30;  // divisor of the finger-distance change

    float SwerveSpeed() const;
    float MinDistanceToMove() const;
    float MinSwerveDistance() const;

    bool DisableInput = false;
    // A drag began outside the user interface; the board reads it before picking.
    bool TouchStarted() const { return _touchStarted; }
    // True while the view is being dragged; the board does not pick cells meanwhile.
    bool IsSliding() const { return _isSliding; }
    // Distance of the camera from the near limit.
    float CurrentMagnitude() const { return _currentMagnitude; }
    float DefaultMagnitude() const { return _defaultMagnitude; }
    float ResolutionMultiplier() const { return _resolutionMultiplier; }
    // The reference point of the current drag and the previous two-finger sample.
    const brenvo_core::TouchEventArgs* GetTouchEventArgs() const { return _touchEventArgs ? &*_touchEventArgs : nullptr; }
    const DoubleTouchEventArgs* GetDoubleTouchEventArgs() const {
        return _doubleTouchEventArgs ? &*_doubleTouchEventArgs : nullptr;
    }

    // Keep a placed tile's ring of free cells (world position of the tile) in view.
    void KeepInView(const engine::Vec3& placedTile);
    // Frame every tile asked for so far.
    void FrameBoard();
    bool IsFraming() const { return _framing; }
    // The player has panned or zoomed since the scene started.
    bool PlayerMovedView() const { return _playerMovedView; }

    void StartTouch(const void* sender, const brenvo_core::TouchEventArgs& args);
    void PerformingTouch(const void* sender, const brenvo_core::TouchEventArgs& args);
    void EndTouch(const void* sender, const brenvo_core::TouchEventArgs& args);
    void DoubleTouch(const void* sender, const DoubleTouchEventArgs& args);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Area {  // on the ground, x and z
        engine::Vec2 min{0, 0};
        engine::Vec2 max{0, 0};
        engine::Vec2 middle{0, 0};  // of a seen area: the ground under the middle of the screen's board part
        void Add(const Area& other);
    };
    void Subscribe();
    bool OverUI(engine::Vec2 position) const;
    bool FingerDown() const;
    void PlaceCameraAt(float magnitude);
    // The ground area a part of the screen shows with the camera at this zoom.
    std::optional<Area> VisibleGround(float magnitude, const engine::UiRect& rect);
    std::vector<engine::UiRect> BoardAreas() const;
    float ZoomLimit() const;
    // Moves the zoom-out limit out until `area` fits at it (or its reach is at maxZoomOutReach).
    void ReachOutFor(const Area& area);
    // The nearest zoom, from `from` outwards, at which `area` fits in some board
    // part; that part's ground at that zoom in `seen`.
    bool Fit(const Area& area, float from, float& magnitude, Area& seen, engine::UiRect* rect = nullptr);
    // Where the pivot at `pivotAt` shows `area` (its screen box, pixels) and
    // which ground lies under a screen point, with the camera at this zoom.
    bool PosedAt(const engine::Vec3& pivotAt, float magnitude, const std::function<void(engine::Camera&)>& look);
    std::optional<engine::UiRect> ScreenBox(const Area& area, const engine::Vec3& pivotAt, float magnitude);
    std::optional<engine::Vec2> GroundUnder(const engine::Vec2& screenPoint, const engine::Vec3& pivotAt,
                                            float magnitude);
    // The pan that puts `area` in the middle of `rect` as seen on the screen,
    // starting from `shift`; nothing when it would not stay inside.
    std::optional<engine::Vec2> CentreOnScreen(const Area& area, const engine::UiRect& rect, engine::Vec2 shift,
                                               float magnitude);
    void EaseFraming(float deltaTime);
    void PlayerMoved();

    engine::Ref<brenvo_core::InputManager> _inputManager;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<board::TileManager> _tileManager;
    engine::Ref<board::ColorGradientChanger> _colorGradientChanger;
    std::optional<brenvo_core::TouchEventArgs> _touchEventArgs;
    std::optional<DoubleTouchEventArgs> _doubleTouchEventArgs;
    bool _touchStarted = false;
    bool _isSliding = false;
    float _resolutionMultiplier = 1;
    float _defaultMagnitude = 0;
    float _currentMagnitude = 0;
    brenvo_core::TouchSubscription _subscription;
    std::optional<Area> _boardArea;   // every tile asked for, with its ring
    std::optional<Area> _framedArea;  // what the running easing brings into view
    bool _framing = false;
    bool _ringsOnly = false;          // the running easing may not reframe the whole board
    bool _playerMovedView = false;    // ever, in this scene
    bool _playerMovedSinceKeep = false;  // since the last KeepInView
    int _screenWidth = 0, _screenHeight = 0;
    std::vector<engine::UiRect> _lastAreas;  // the board parts of the last frame
};

}  // namespace game
