/*
 * Runs tweens from creation to removal. TweenManager builds a tween, shares ownership of it
 * through its list and hands out a weak handle. Each step, the manager's Advance picks the tweens
 * of the given update kind; a tween waits out its delay, calls Begin once, then passes the eased
 * fraction to Apply until Complete. Ended tweens are only flagged, and the outermost Advance
 * erases them after its loop, so callbacks may add or kill tweens during a step.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

bool Tween::Advance(float dt) {
    if (!Active()) return true;
    // Checked before anything else because Begin and Apply may use a transform held by reference.
    // A tween that ends this way is killed, so onComplete does not run.
    if (TargetGone()) {
        _killed = true;
        return true;
    }
    _elapsed += dt;
    // The small tolerance keeps rounding in the summed frame times from holding the start back by
    // one more step.
    if (_elapsed + 1e-6 < delay) return false;
    if (!_begun) {
        _begun = true;
        Begin();
    }
    // Time past the delay counts: with delay 0.5 and duration 1, an elapsed time of 0.75 gives t =
    // 0.25. A zero duration gives 1, so the tween completes in its first step after the delay.
    const double t = duration > 0 ? (_elapsed - delay) / duration : 1.0;
    if (t >= 1.0 - 1e-5) {
        Complete();
        return true;
    }
    Apply(EaseValue(ease, static_cast<float>(t)));
    return false;
}

// Also reached from the Kill methods, possibly before the delay is over; Begin then runs here so
// that Apply has its start value. The end is applied as 1 without going through the ease.
void Tween::Complete() {
    if (!Active()) return;
    if (!TargetGone()) {
        if (!_begun) {
            _begun = true;
            Begin();
        }
        Apply(1.0f);
    }
    // Set before the callback, so a callback that kills or completes this same tween finds it
    // inactive and cannot start a second completion.
    _completed = true;
    // The target is tested again because the setter called by Apply may have ended the object's
    // life.
    if (onComplete && !TargetGone()) {
        // Moved to a local so that the running function stays whole even if the callback sets a
        // new onComplete through a handle.
        auto callback = std::move(onComplete);
        try {  // like a component's moment: logged, and the other tweens still run
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("tween end callback: ") + e.what());
        }
    }
}

// The setters return the handle for chaining. Delay and ease are read on every step, so changing
// them on a running tween alters its progress from the next step on.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = _tween.lock()) t->delay = seconds;
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = _tween.lock()) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(TweenUpdate update) {
    if (auto t = _tween.lock()) t->update = update;
    return *this;
}
// A tween holds one callback; a second call replaces the first.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = _tween.lock()) t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (auto t = _tween.lock()) t->target = target;
    return *this;
}
TweenHandle& TweenHandle::SetLink(GameObject& object) {
    if (auto t = _tween.lock()) t->SetLife(object);
    return *this;
}
void TweenHandle::Kill(bool complete) {
    if (auto t = _tween.lock()) {
        if (complete) t->Complete();
        t->_killed = true;
    }
}
bool TweenHandle::IsActive() const {
    auto t = _tween.lock();
    return t && t->Active();
}

namespace {

template <typename V, typename Get, typename Set>
class PropertyTween : public Tween {
public:
    PropertyTween(V to, Get get, Set set) : _to(to), _get(std::move(get)), _set(std::move(set)) {}

protected:
    // The start is read when the delay ends, so a delayed tween sets out from wherever the
    // property is by then.
    void Begin() override { _from = _get(); }
    void Apply(float e) override { _set(_from + (_to - _from) * e); }

private:
    V _from{}, _to;
    Get _get;
    Set _set;
};

class RotationTween : public Tween {
public:
    RotationTween(Transform& t, Quat to, bool local) : _transform(t), _to(to), _local(local) {}

protected:
    void Begin() override {
        _from = _local ? _transform.LocalRotation() : _transform.Rotation();
        // A quaternion and its negative are the same rotation. From no turn to 270 degrees about
        // one axis the dot is cos 135, about -0.71, so the target is negated and the turn goes 90
        // degrees the other way.
        if (glm::dot(_from, _to) < 0) _to = -_to;  // the shortest way round
    }
    void Apply(float e) override {
        const Quat q = glm::normalize(glm::slerp(_from, _to, e));
        if (_local) _transform.SetLocalRotation(q);
        else _transform.SetRotation(q);
    }

private:
    Transform& _transform;
    Quat _from{1, 0, 0, 0}, _to;
    bool _local;
};

template <typename V>
class ValueTween : public Tween {
public:
    // The start value is given here, so the empty base Begin is enough.
    ValueTween(V from, V to, std::function<void(const V&)> set) : _from(from), _to(to), _set(std::move(set)) {}

protected:
    void Apply(float e) override { _set(_from + (_to - _from) * e); }

private:
    V _from, _to;
    std::function<void(const V&)> _set;
};

template <typename V, typename Get, typename Set>
std::shared_ptr<Tween> MakeProperty(Transform& t, V to, float duration, Get get, Set set) {
    auto tween = std::make_shared<PropertyTween<V, Get, Set>>(to, std::move(get), std::move(set));
    tween->duration = duration;
    // Kill and IsTweening match on this address, so callers pass the transform's address, not its
    // object's. The life is not set here; each caller adds it, since the accessors hold the
    // transform by reference.
    tween->target = &t;
    return tween;
}

}  // namespace

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    _tweens.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle TweenManager::Move(Transform& t, const Vec3& to, float duration) {
    auto tween = MakeProperty(t, to, duration, [&t] { return t.Position(); }, [&t](const Vec3& v) { t.SetPosition(v); });
    tween->SetLife(t.gameObject());
    return Add(tween);
}

TweenHandle TweenManager::LocalMove(Transform& t, const Vec3& to, float duration) {
    auto tween = MakeProperty(t, to, duration, [&t] { return t.LocalPosition(); },
                              [&t](const Vec3& v) { t.SetLocalPosition(v); });
    tween->SetLife(t.gameObject());
    return Add(tween);
}

TweenHandle TweenManager::MoveY(Transform& t, float to, float duration) {
    // Reads the position afresh on every step, so something else can move x and z meanwhile.
    auto tween = MakeProperty(t, to, duration, [&t] { return t.Position().y; }, [&t](float y) {
        Vec3 p = t.Position();
        p.y = y;
        t.SetPosition(p);
    });
    tween->SetLife(t.gameObject());
    return Add(tween);
}

TweenHandle TweenManager::Scale(Transform& t, const Vec3& to, float duration) {
    auto tween = MakeProperty(t, to, duration, [&t] { return t.LocalScale(); },
                              [&t](const Vec3& v) { t.SetLocalScale(v); });
    tween->SetLife(t.gameObject());
    return Add(tween);
}

TweenHandle TweenManager::Rotate(Transform& t, const Vec3& eulerTo, float duration) {
    auto tween = std::make_shared<RotationTween>(t, EulerToQuat(eulerTo), false);
    tween->duration = duration;
    tween->target = &t;
    tween->SetLife(t.gameObject());
    return Add(tween);
}

TweenHandle TweenManager::LocalRotate(Transform& t, const Vec3& eulerTo, float duration) {
    auto tween = std::make_shared<RotationTween>(t, EulerToQuat(eulerTo), true);
    tween->duration = duration;
    tween->target = &t;
    tween->SetLife(t.gameObject());
    return Add(tween);
}

// Value tweens get neither target nor life here: until SetTarget is called Kill by target does not
// find them, and until SetLink is called they run on whatever happens to the objects they write
// to.
TweenHandle TweenManager::Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto tween = std::make_shared<ValueTween<float>>(from, to, [s = std::move(setter)](const float& v) { s(v); });
    tween->duration = duration;
    return Add(tween);
}

TweenHandle TweenManager::Value(const Vec3& from, const Vec3& to, float duration,
                                std::function<void(const Vec3&)> setter) {
    auto tween = std::make_shared<ValueTween<Vec3>>(from, to, std::move(setter));
    tween->duration = duration;
    return Add(tween);
}

TweenHandle TweenManager::Value(const Vec4& from, const Vec4& to, float duration,
                                std::function<void(const Vec4&)> setter) {
    auto tween = std::make_shared<ValueTween<Vec4>>(from, to, std::move(setter));
    tween->duration = duration;
    return Add(tween);
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    // Works on a copy because Complete runs callbacks that may change the list. Tweens they add
    // are neither killed nor counted.
    auto all = _tweens;
    for (auto& t : all) {
        // Tested at its turn, since an earlier callback may already have ended this one.
        if (!t->Active()) continue;
        if (complete) t->Complete();
        t->_killed = true;
        ++n;
    }
    return n;
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    auto all = _tweens;
    for (auto& t : all) {
        // A null target matches nothing; otherwise it would stop every tween that has no target.
        if (!t->Active() || t->target != target || !target) continue;
        if (complete) t->Complete();
        t->_killed = true;
        ++n;
    }
    return n;
}

bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return t->Active() && t->target == target && !t->TargetGone(); });
}

// Tweens still waiting out their delay count, and so do those whose object is gone until their
// next step flags them.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->Active(); }));
}

void TweenManager::Advance(TweenUpdate which, float dt) {
    // Depth of nested calls: a callback may call Advance itself, and erasing in the inner call
    // would shift the places the outer loop is counting through.
    ++_advancing;
    const size_t count = _tweens.size();  // tweens added by callbacks start next step
    for (size_t i = 0; i < count && i < _tweens.size(); ++i) {  // a callback may clear the list
        // This copy keeps the tween alive while it runs, even if its callback clears the list.
        std::shared_ptr<Tween> t = _tweens[i];
        if (t->update != which) continue;
        try {  // a throwing setter stops its own tween only
            t->Advance(dt);
        } catch (const std::exception& e) {
            Log::Error(std::string("tween stopped by an exception: ") + e.what());
            t->_killed = true;
        }
    }
    --_advancing;
    if (_advancing == 0) std::erase_if(_tweens, [](const auto& t) { return !t->Active(); });
}

}  // namespace engine
