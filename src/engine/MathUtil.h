#pragma once
// The world frame: X east, Z north, Y up. A yaw turns +Z towards +X (clockwise
// seen from above). Euler angles are in degrees and applied roll (Z), then
// pitch (X), then yaw (Y); read back, each lies in [0, 360).
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};  // north
inline const Vec3 kRight{1, 0, 0};    // east

Quat EulerToQuat(const Vec3& degrees);    // (pitch, yaw, roll)
Vec3 QuatToEuler(const Quat& rotation);  // each in [0, 360)
inline Quat YawRotation(float degrees) { return EulerToQuat({0, degrees, 0}); }

// a + b, held at the int32 limits instead of wrapping: scores and counters
// that grow over years of play stop at the limit.
inline std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(sum);
}

// Rounds halfway values to the even integer (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
int RoundHalfEven(double value);
// Degrees wrapped into [0, 360).
float WrapDegrees(float degrees);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
// Turns from a towards b by at most maxDelta along the shortest way.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDeltaDegrees);

}  // namespace engine
