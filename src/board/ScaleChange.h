#pragma once
// An idle pulse: now and then the target pops up to 0.7 of its size, stays a
// moment and shrinks away again.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game::board {

class ScaleChange : public engine::Component {
public:
    static constexpr float PopScale = 0.7f;
    static constexpr float PopSeconds = 0.5f;
    static constexpr float HoldSeconds = 2.0f;
    static constexpr int Odds = 5;  // one chance in this many per period

    // Editor values.
    engine::Ref<engine::GameObject> target;
    float timeLimit = 1.0f;  // seconds between chances

    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

    bool IsPlaying() const { return _isPlaying; }

private:
    void Pop();

    float _timer = 0;
    bool _isPlaying = false;
};

}  // namespace game::board
