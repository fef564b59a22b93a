#pragma once
// Animation curves: keyframes with tangents, evaluated as cubic Hermite
// segments and clamped to the first and last key outside their times.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Zero slope at both ends: a + (b - a) * (3u^2 - 2u^3), u = (t - t0) / (t1 - t0).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    void AddKey(const Keyframe& key);
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
