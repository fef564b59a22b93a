/*
 * Switches a component on and off and passes its routines and delayed calls to the engine's
 * scheduler, with the component as their owner. _enabledCalled keeps OnEnable and OnDisable
 * strictly alternating here.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

// _gameObject is null until the component is attached, so neither accessor may be used before
// that.
Transform& Component::transform() const { return _gameObject->transform(); }
Scene& Component::scene() const { return _gameObject->scene(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Stored before the early return, so a change made before Awake or on an inactive object is
    // kept though no moment is called.
    _enabled = enabled;
    if (!_awoken || !_gameObject->ActiveInHierarchy() || IsDestroyed()) return;
    if (enabled && !_enabledCalled) {
        // Set before the call, so an OnEnable that disables its own component still gets its
        // OnDisable.
        _enabledCalled = true;
        CallSafely(*this, "OnEnable", &Component::OnEnable);
        scene().QueueStart(this);
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        CallSafely(*this, "OnDisable", &Component::OnDisable);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The routine dies with this return, and its coroutine frame with it.
    if (!IsActiveAndEnabled()) return 0;  // an inactive object cannot run routines
    return Engine::Current().Scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().Scheduler().Stop(handle); }
void Component::StopAllRoutines() { Engine::Current().Scheduler().StopAllOwnedBy(this); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
    Engine::Current().Scheduler().Invoke(name, delaySeconds, std::move(call), this);
}
void Component::CancelInvoke(const std::string& name) { Engine::Current().Scheduler().CancelInvoke(this, name); }
void Component::CancelInvoke() { Engine::Current().Scheduler().CancelInvoke(this, ""); }
bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().Scheduler().IsInvoking(this, name);
}

}  // namespace engine
