#pragma once
// Physics contacts between colliders, raised as the contact moments of the
// components on both objects (Component::OnTriggerEnter and the others).
//
// After every fixed step the colliders of objects that carry a contact
// listener are tested for overlap against every other live collider. A pair
// that starts to overlap raises Enter, one that keeps overlapping raises Stay,
// one that stops raises Exit, each once per pair and step. A pair is a trigger
// contact when either collider is a trigger, else a collision. Exit is also
// raised when a collider is moved out (by a tween or a jump), switched off, its
// object deactivated, or destroyed while inside: the destruction raises it at
// the end of the frame, before the dying components' OnDisable/OnDestroy. A
// scene being unloaded drops its contacts without raising anything.
//
// Fixed order: all exits, then enters, then stays; within each, pairs by the
// instance ids of their colliders (lower first); for each pair the components
// of the lower-id collider's object first, in their order, then the other's.
// Only components active and enabled at that moment are called.
#include <cstdint>
#include <unordered_set>
#include <functional>
#include <vector>

namespace engine {

class Collider;
class Component;
class SceneManager;

class ContactSystem {
public:
    enum class Kind : std::uint8_t { Trigger, Collision };
    struct Contact {
        Collider* a;  // the lower instance id
        Collider* b;
        Kind kind;
    };

    explicit ContactSystem(SceneManager& scenes) : _scenes(scenes) {}

    // Called by the engine after every fixed step.
    void Step();
    // Called by a scene for components about to be destroyed (before their
    // OnDisable): ends their colliders' contacts, raising Exit unless the
    // scene is being unloaded.
    // Whether a party is dying is asked of the few parties.
    void EndContactsOf(const std::function<bool(const Component&)>& dying, bool raise);
    // Drops a collider's contacts without raising anything: what overlaps it
    // enters again on the next step (a volume switched off and on at once).
    void Rearm(Collider& collider);

    // Bookkeeping from the scenes: the set of listening colliders is rebuilt
    // on the next step after any of these.
    void ListenerAdded() { ++_listeners, _dirty = true; }
    void ListenerRemoved() { --_listeners, _dirty = true; }
    void CollidersChanged() { _dirty = true; }

    const std::vector<Contact>& Contacts() const { return _contacts; }

private:
    void Rebuild();
    void Raise(const Contact& c, int phase);  // 0 enter, 1 stay, 2 exit

    SceneManager& _scenes;
    std::vector<Collider*> _listening;
    std::vector<Contact> _contacts;  // sorted by (a, b) ids
    int _listeners = 0;
    bool _dirty = true;
};

}  // namespace engine
