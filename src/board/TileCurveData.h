#pragma once
// The lift and drop curves of tiles: a placed tile bounces, its neighbours
// lift a little and settle back. Each curve is a height offset over 0..1.
#include "engine/AnimationCurve.h"
#include "engine/Transform.h"

namespace game::board {

struct TileCurveData {
    engine::AnimationCurve closeUpCurve;  // neighbours of the placed tile
    engine::AnimationCurve farUpCurve;    // the ring beyond them
    engine::AnimationCurve currentCurve;  // the placed tile itself

    void PlayCloseUpAnimation(engine::Transform& target, float wait, float duration) const;
    void PlayFarUpAnimation(engine::Transform& target, float wait, float duration) const;
    void PlayCurrentAnimation(engine::Transform& target, float duration) const;

    // Drives the curve on the target's height, from the height it has now.
    // The tween's target is the transform, so IsTweening(&target) sees it.
    static void EvaluateCurve(const engine::AnimationCurve& curve, engine::Transform& target, float duration,
                              float wait = 0.0f);
};

}  // namespace game::board
