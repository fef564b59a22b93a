/*
 * Picks the cameras to draw with and converts between world space and screen pixels. Both lookups
 * walk the cameras of the loaded scenes, in scene order. The two pixel conversions share the same
 * projection and view matrices, so one undoes the other.
 */
#include "engine/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Camera::OnAttached() { scene().Register(this); }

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
    // Stable, so overlays of equal depth keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return found;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    const Vec3 eye = t.Position();
    // lookAt is right-handed and would show the camera's +X on the left; the
    // world frame puts it on the right (yaw clockwise seen from above).
    return glm::scale(Mat4(1), Vec3(-1, 1, 1)) * glm::lookAt(eye, eye + t.Forward(), t.Up());
}

Mat4 Camera::ProjectionMatrix() const {
    const Screen& screen = Engine::Current().GetScreen();
    // A screen without height gets aspect 1 instead of a division by zero.
    return ProjectionMatrix(screen.height > 0 ? static_cast<float>(screen.width) / screen.height : 1.0f);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // With orthographicSize 5 and aspect 2 the view spans -10..10 across and -5..5 up.
    if (orthographic)
        return glm::ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize, orthographicSize,
                          nearClip, farClip);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const Vec2& p) const {
    const Screen& screen = Engine::Current().GetScreen();
    // Maps pixels to -1..1: x = 600 on an 800 wide screen gives 0.5.
    const float nx = screen.width > 0 ? 2.0f * p.x / screen.width - 1.0f : 0.0f;
    const float ny = screen.height > 0 ? 2.0f * p.y / screen.height - 1.0f : 0.0f;
    const Mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vec4 nearPoint = inv * Vec4(nx, ny, -1, 1);
    Vec4 farPoint = inv * Vec4(nx, ny, 1, 1);
    // Undoing a perspective projection leaves w other than 1, so both points need this division.
    // The ray starts on the near plane, not at the camera's position.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Screen& screen = Engine::Current().GetScreen();
    const Vec4 clip = ProjectionMatrix() * ViewMatrix() * Vec4(world, 1);
    // Keeps a point with w of exactly 0 from dividing by zero. In perspective, w is negative
    // behind the camera and x and y come out mirrored, so check z before using them.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return Vec3((clip.x / w + 1) * 0.5f * screen.width, (clip.y / w + 1) * 0.5f * screen.height, clip.w);
}

}  // namespace engine
