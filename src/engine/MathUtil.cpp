#include "engine/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat EulerToQuat(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Vec3 QuatToEuler(const Quat& q0) {
    const Quat q = glm::normalize(q0);
    // Rotation matrix of yaw * pitch * roll; pitch from the forward's height.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]: the third column is the rotated +Z, the second the rotated +Y.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: put everything in yaw
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    Vec3 out = glm::degrees(Vec3(pitch, yaw, roll));
    out.x = WrapDegrees(out.x);
    out.y = WrapDegrees(out.y);
    out.z = WrapDegrees(out.z);
    // Values a hair under 360 are 0 seen through float noise.
    for (int i = 0; i < 3; ++i)
        if (out[i] > 359.9995f) out[i] = 0.0f;
    return out;
}

int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

Quat RotateTowards(const Quat& from, const Quat& to, float maxDeltaDegrees) {
    float cosHalf = std::fabs(glm::dot(from, to));
    float angle = glm::degrees(2.0f * std::acos(std::min(cosHalf, 1.0f)));
    if (angle <= maxDeltaDegrees || angle == 0.0f) return to;
    return glm::slerp(from, glm::dot(from, to) < 0 ? -to : to, maxDeltaDegrees / angle);
}

}  // namespace engine
