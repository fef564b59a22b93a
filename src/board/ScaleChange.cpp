/*
 * Rolls a one-in-five chance whenever timeLimit seconds of fixed steps have built up, and on a hit
 * chains two scale tweens: half a second up to 0.7, then, after a two-second hold, half a second
 * down to 0. _isPlaying holds the timer still from the pop until the shrink ends, so pulses can't
 * overlap.
 */
#include "board/ScaleChange.h"

#include "board/Tree.h"
#include "engine/Engine.h"

namespace game::board {

void ScaleChange::OnEnable() {
    _timer = 0;
    _isPlaying = false;
}

void ScaleChange::FixedUpdate() {
    if (_isPlaying) return;
    _timer += engine::Engine::Current().Time().FixedDeltaTime();
    if (_timer < timeLimit) return;
    _timer = 0;
    if (DecorationRandom().Range(0, Odds) == 0) Pop();
}

void ScaleChange::Pop() {
    if (!target) return;
    _isPlaying = true;
    engine::Transform* popped = &target->transform();
    auto& tweens = engine::Engine::Current().Tweens();
    engine::Ref<ScaleChange> self(this);
    tweens.Scale(*popped, PopScale, PopSeconds).SetEase(engine::Ease::InCubic).OnComplete([self, popped] {
        if (!self) return;
        engine::Engine::Current()
            .Tweens()
            .Scale(*popped, 0.0f, PopSeconds)
            .SetDelay(HoldSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([self] {
                if (self) self->_isPlaying = false;
            });
    });
}

// _isPlaying is left alone here; OnEnable clears it, so a pulse cut short doesn't block later
// ones.
void ScaleChange::OnDisable() {
    if (target) {
        engine::Engine::Current().Tweens().Kill(&target->transform());
        target->transform().SetLocalScale(engine::Vec3(0.0f));
    }
    _timer = 0;
}

}  // namespace game::board
