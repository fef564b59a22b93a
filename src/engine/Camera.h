#pragma once
// A perspective or orthographic camera. Screen points are in pixels with the
// origin at the bottom-left corner of the screen, y growing upwards.
//
// The main camera (tag "MainCamera") draws the world first; an overlay camera
// then draws what it sees over that picture, with its own depth, so a part of
// the world kept apart from the board (the tile queue) sits on the screen
// like the interface does, whatever the main camera does.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"
#include "engine/Object.h"
#include "engine/UiImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

// The six planes of a view, facing inwards: a point is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all six.
struct Frustum {
    enum class Sight { Outside, Inside, Partly };

    std::array<Vec4, 6> planes;

    static Frustum Of(const Mat4& viewProjection);
    Sight Test(const Vec3& centre, float radius) const;
    bool Sees(const Vec3& centre, float radius) const;
};

// World points to screen points as a camera stands at one moment: the
// matrices are worked out once for many points (Camera::WorldToScreenPoint
// works them out on each call).
struct ScreenMapping {
    Mat4 viewProjection;
    float width = 0;   // screen pixels
    float height = 0;
    Vec3 operator()(const Vec3& world) const;  // z: distance in front of the camera
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor = Color(0.5f, 0.75f, 0.9f);
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units, when orthographic
    bool overlay = false;           // drawn over the main camera's picture, in ascending depth
    int depth = 0;
    // An overlay drawn after the user interface (a 3D view inside a popup).
    bool drawAfterUi = false;
    // With drawAfterUi: drawn only inside this image's rectangle, with the
    // image's shape, and only while the image is shown (the tile offer's
    // preview). Without one the view covers the screen.
    Ref<UiImage> targetImage;
    // Layers whose objects this camera draws (bit n for layer n).
    std::uint32_t cullingMask = 0xffffffffu;

    // The first active camera tagged "MainCamera", or nothing.
    static Camera* Main();
    // The active overlay cameras of the loaded scenes, lowest depth first.
    static std::vector<Camera*> Overlays();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;  // for the engine's current screen size
    Mat4 ProjectionMatrix(float aspect) const;  // for a view of that width over height
    Ray ScreenPointToRay(const Vec2& screenPixels) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;  // z: distance in front of the camera
    ScreenMapping WorldToScreen() const;  // the same, for many points while the camera stays

    // What the camera shows: a camera drawn inside an image sees with the
    // image's shape; every other one covers the screen.
    Mat4 ShownViewProjection() const;
    float ShownHeight() const;  // pixels
    // Pixels a world unit spans where the camera looks at the ground, in a
    // view `viewHeight` pixels high.
    float PixelsPerUnit(float viewHeight) const;

protected:
    void OnAttached() override;
};

}  // namespace engine
