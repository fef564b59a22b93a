#pragma once
// A behaviour attached to a scene object. The engine calls its moments:
//   Awake        when created (the object is active), before anything else
//   OnEnable     each time it becomes enabled and its object active
//   Start        once, before its first frame (objects made during a frame
//                start on the next one)
//   FixedUpdate  every fixed step (0.02 s of game time)
//   Update       every frame, then LateUpdate after every Update has run
//   OnApplicationFocus(false/true)  when the app loses or regains focus
//   OnApplicationQuit  when the app quits
//   OnDisable    when it stops being enabled or active
//   OnDestroy    when destroyed (at the end of the frame of the Destroy call)
//   OnWorldPoseChanged  when its object's world pose changes after it was
//                last read (Transform::LocalToWorld), if the object's
//                transform reports to its components
//   OnTrigger/OnCollision Enter, Stay, Exit  physics contacts of a collider on
//                its object with another collider, after each fixed step (see
//                engine/Contacts.h)
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

    template <typename T> T* GetComponent() const;

    // Runs a routine owned by this component; it stops when the component is
    // destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Runs a call after a delay in game time, on the main thread; kept while
    // the component lives (disabled or not).
    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnWorldPoseChanged() {}
    // Contacts: a trigger one when either collider is a trigger, else a collision.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionStay(Collider& /*other*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}

    // Overrides one of the contact moments: its object's colliders are tested
    // for contacts (objects without such a component cost nothing).
    bool ListensForContacts() const { return (_moments & kContact) != 0; }

protected:
    Component() = default;
    // Engine-side components (renderers, colliders, cameras) index themselves here.
    virtual void OnAttached() {}
    virtual void OnDetached() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class ContactSystem;
    // Two small fields fill the padding at the end of Object, the others go
    // last, so that a derived class's small fields fill the padding after them.
    bool _enabled = true;
    bool _awoken = false;
    GameObject* _gameObject = nullptr;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable not yet
    bool _started = false;
    // Which per-frame moments the concrete class overrides; only those
    // components are walked every frame, so idle components cost nothing.
    static constexpr unsigned kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kContact = 8, kFocus = 16, kQuit = 32,
                              kStart = 64;
    // What makes a component wait in the scene's start queue: a Start to run,
    // or frame moments, which begin the frame after it starts.
    static constexpr unsigned kStartsInQueue = kStart | kFixedUpdate | kUpdate | kLateUpdate;
    std::uint8_t _moments = 0;
};

}  // namespace engine
