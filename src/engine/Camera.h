#pragma once
// A perspective camera. Screen points are in pixels with the origin at the
// bottom-left corner of the screen, y growing upwards.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathUtil.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor = Color(0.5f, 0.75f, 0.9f);

    // The first active camera tagged "MainCamera", or nothing.
    static Camera* Main();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;  // for the engine's current screen size
    Ray ScreenPointToRay(const Vec2& screenPixels) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;  // z: distance in front of the camera

protected:
    void OnAttached() override;
};

}  // namespace engine
