#pragma once
// The tween engine: moves, scales, turns and value tweens over time, with a
// delay, an ease and an end callback, advanced either on the frame or on the
// fixed step. A tween on a transform stops by itself when its object is
// destroyed. A TweenHandle is weak: using it after its tween ended does nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Object.h"

namespace engine {

class Transform;

enum class TweenUpdate { Frame, Fixed };

class Tween {
public:
    virtual ~Tween() = default;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    TweenUpdate update = TweenUpdate::Frame;
    std::function<void()> onComplete;
    const void* target = nullptr;  // what Kill(target) and IsTweening(target) match

    bool Active() const { return !_killed && !_completed; }

protected:
    virtual void Begin() {}            // reads start values once the delay is over
    virtual void Apply(float eased) = 0;
    virtual bool TargetGone() const { return _hasLife && !_life; }

private:
    friend class TweenManager;
    friend class TweenHandle;
    void SetLife(GameObject& object) {
        _hasLife = true;
        _life = &object;
    }
    bool Advance(float dt);  // true when finished
    void Complete();

    double _elapsed = 0;  // summed in double so that N frames of dt end a tween of N * dt on time
    bool _begun = false;
    bool _killed = false;
    bool _completed = false;
    bool _hasLife = false;
    Ref<GameObject> _life;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : _tween(std::move(tween)) {}

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetUpdate(TweenUpdate update);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetTarget(const void* target);
    // Ties the tween's life to an object: it stops quietly once the object is
    // destroyed (value tweens whose setter writes into a component need this).
    TweenHandle& SetLink(GameObject& object);
    // Stops the tween; with complete, it first jumps to its end and calls back.
    void Kill(bool complete = false);
    bool IsActive() const;

private:
    std::weak_ptr<Tween> _tween;
};

class TweenManager {
public:
    TweenHandle Move(Transform& t, const Vec3& to, float duration);
    TweenHandle LocalMove(Transform& t, const Vec3& to, float duration);
    TweenHandle MoveY(Transform& t, float to, float duration);
    TweenHandle Scale(Transform& t, const Vec3& to, float duration);
    TweenHandle Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }
    // Turns to the given Euler angles along the shortest way.
    TweenHandle Rotate(Transform& t, const Vec3& eulerTo, float duration);
    TweenHandle LocalRotate(Transform& t, const Vec3& eulerTo, float duration);
    // Drives a value from `from` to `to`, calling setter on every step.
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
    TweenHandle Value(const Vec3& from, const Vec3& to, float duration, std::function<void(const Vec3&)> setter);
    TweenHandle Value(const Vec4& from, const Vec4& to, float duration, std::function<void(const Vec4&)> setter);

    TweenHandle Add(std::shared_ptr<Tween> tween);

    int KillAll(bool complete = false);
    int Kill(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    size_t ActiveCount() const;

    void Advance(TweenUpdate which, float dt);
    void Clear() { _tweens.clear(); }

private:
    std::vector<std::shared_ptr<Tween>> _tweens;
    int _advancing = 0;
};

}  // namespace engine
