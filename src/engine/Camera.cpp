/*
 * Builds a camera's view and projection matrices and uses them to map points between world and
 * screen, to scale world units to pixels and to cut a view volume into planes for culling spheres.
 * Cameras register with their scene when attached, and the static lookups search the loaded
 * scenes' camera lists for usable ones. Matrices are computed afresh on each call from the
 * transform, the lens fields and the screen size.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

// A point is in view when each of its clip x, y and z lies between -w and w. Each bound is a sum
// or difference of matrix rows, giving six planes that face inwards. glm indexes columns first, so
// a row is gathered across the four columns.
Frustum Frustum::Of(const Mat4& m) {
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    Frustum f{{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2}};
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // which can be compared with a radius.
    for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

// With radius 2, a distance of -3 to one plane means outside, 1 means partly and 5 is clear of
// that plane. Partly is answered only after all planes, since a later one may still rule the
// sphere out.
Frustum::Sight Frustum::Test(const Vec3& centre, float radius) const {
    bool partly = false;
    for (const Vec4& p : planes) {
        const float d = glm::dot(Vec3(p), centre) + p.w;
        if (d < -radius) return Sight::Outside;
        partly |= d < radius;
    }
    return partly ? Sight::Partly : Sight::Inside;
}

bool Frustum::Sees(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

void Camera::OnAttached() { scene().Register(this); }

Mat4 Camera::ShownViewProjection() const {
    const UiImage* image = drawAfterUi ? targetImage.Get() : nullptr;
    const Vec2 size = image ? image->ScreenRect().Size() : Vec2(0, 0);
    // Without an image, or with one under a pixel wide or high, the screen's aspect is used, which
    // also avoids dividing by zero.
    const Mat4 projection = size.x >= 1 && size.y >= 1 ? ProjectionMatrix(size.x / size.y) : ProjectionMatrix();
    return projection * ViewMatrix();
}

float Camera::ShownHeight() const {
    const UiImage* image = drawAfterUi ? targetImage.Get() : nullptr;
    return image ? image->ScreenRect().Size().y : static_cast<float>(Engine::Current().GetScreen().height);
}

float Camera::PixelsPerUnit(float viewHeight) const {
    // orthographicSize is half the visible height: a view 1000 pixels high with size 5 gives 100
    // pixels per unit.
    if (orthographic) return viewHeight / (2.0f * std::max(orthographicSize, 1e-6f));
    const Vec3 eye = transform().Position();
    const Vec3 forward = transform().Forward();
    // How far off the ground lies along the view's axis (straight down from
    // the eye when the camera looks level or up).
    const float distance = forward.y < -1e-3f ? std::max(eye.y / -forward.y, nearClip) : std::abs(eye.y);
    // The divisor is the height visible at that distance: 90 degrees at 10 units shows 20 units,
    // so 1000 pixels give 50 per unit.
    return viewHeight / (2.0f * std::tan(glm::radians(fieldOfView) * 0.5f) * std::max(distance, 1e-3f));
}

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (Scene* s : Engine::Current().Scenes().LoadedScenes())
        for (Camera* c : s->Cameras())
            if (c->IsActiveAndEnabled() && !c->IsDestroyPending() && c->gameObject().Tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::Overlays() {
    std::vector<Camera*> found;
    if (!Engine::HasCurrent()) return found;
    for (Scene* s : Engine::Current().Scenes().LoadedScenes())
        for (Camera* c : s->Cameras())
            if (c->overlay && c->IsActiveAndEnabled() && !c->IsDestroyPending()) found.push_back(c);
    // A stable sort keeps cameras of equal depth in the order they were found.
    std::stable_sort(found.begin(), found.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return found;
}

// The mirrored x axis also reverses the winding of triangles on screen, which matters to face
// culling.
Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.Position();
    // lookAt is right-handed and would show the camera's +X on the left; the
    // world frame puts it on the right (yaw clockwise seen from above).
    return glm::scale(Mat4(1), Vec3(-1, 1, 1)) * glm::lookAt(eye, eye + t.Forward(), t.Up());
}

Mat4 Camera::ProjectionMatrix() const {
    const Screen& screen = Engine::Current().GetScreen();
    return ProjectionMatrix(screen.height > 0 ? static_cast<float>(screen.width) / screen.height : 1.0f);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearClip, farClip);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const Vec2& p) const {
    const Screen& screen = Engine::Current().GetScreen();
    // Maps pixels to -1..1: x = 200 on a screen 800 wide gives -0.5.
    const float nx = screen.width > 0 ? 2.0f * p.x / screen.width - 1.0f : 0.0f;
    const float ny = screen.height > 0 ? 2.0f * p.y / screen.height - 1.0f : 0.0f;
    const Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec4 nearPoint = inv * Vec4(nx, ny, -1, 1);
    Vec4 farPoint = inv * Vec4(nx, ny, 1, 1);
    // The inverse of a perspective matrix leaves w other than 1, so both points must be divided
    // before they are subtracted.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    // The ray starts on the near plane, not at the eye.
    return Ray{Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Vec3 ScreenMapping::operator()(const Vec3& world) const {
    const Vec4 clip = viewProjection * Vec4(world, 1);
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    // z carries the undivided w: in perspective it is the depth in front of the eye, negative
    // behind it, where x and y come out flipped. Check its sign before using them.
    return Vec3((clip.x / w + 1) * 0.5f * width, (clip.y / w + 1) * 0.5f * height, clip.w);
}

// The mapping holds a copy of the matrix, so one can serve many points but does not follow later
// camera moves.
ScreenMapping Camera::WorldToScreen() const {
    const Screen& screen = Engine::Current().GetScreen();
    return ScreenMapping{ProjectionMatrix() * ViewMatrix(), static_cast<float>(screen.width),
                         static_cast<float>(screen.height)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return WorldToScreen()(world); }

}  // namespace engine
