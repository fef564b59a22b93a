/*
 * Finds which colliders overlap at each Step and tells the components on both objects when a
 * contact begins, lasts or ends. Step tests the listening colliders against those of the loaded
 * scenes, sorts the pairs found and merges them with the previous step's pairs, which yields
 * exits, enters and stays. EndContactsOf and Rearm take pairs out of the stored list; it holds
 * plain pointers whose ids the next Step reads, so a collider must leave it before it is freed.
 */
#include "engine/Contacts.h"

#include <algorithm>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {

bool Live(const Collider* c) { return !c->IsDestroyPending() && c->IsActiveAndEnabled(); }

bool Before(const ContactSystem::Contact& x, const ContactSystem::Contact& y) {
    if (x.a->InstanceId() != y.a->InstanceId()) return x.a->InstanceId() < y.a->InstanceId();
    return x.b->InstanceId() < y.b->InstanceId();
}

using Moment = void (Component::*)(Collider&);
constexpr Moment kMoments[2][3] = {
    {&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit},
    {&Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit},
};
const char* const kMomentNames[2][3] = {
    {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"},
    {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
};

void Tell(Collider& self, Collider& other, int kind, int phase) {
    GameObject& object = self.gameObject();
    if (object.ContactListenerCount() == 0) return;
    // A handler may add components; those wait for the next contact.
    std::vector<Component*> listeners;
    for (auto& c : object.Components())
        if (c->ListensForContacts()) listeners.push_back(c.get());
    for (Component* c : listeners) {
        // Asked again for each listener, since a handler called earlier in this loop may have
        // destroyed or disabled it.
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        try {
            (c->*kMoments[kind][phase])(other);
        } catch (const std::exception& e) {
            Log::Error(std::string(kMomentNames[kind][phase]) + " of " + object.Name() + ": " + e.what());
        }
    }
}

}  // namespace

void ContactSystem::Raise(const Contact& c, int phase) {
    const int kind = c.kind == Kind::Trigger ? 0 : 1;
    Tell(*c.a, *c.b, kind, phase);
    Tell(*c.b, *c.a, kind, phase);
}

void ContactSystem::Rebuild() {
    _dirty = false;
    _listening.clear();
    if (_listeners <= 0) return;
    for (Scene* scene : _scenes.LoadedScenes())
        for (Collider* c : scene->Colliders())
            if (c->gameObject().ContactListenerCount() > 0) _listening.push_back(c);
}

void ContactSystem::Step() {
    if (_dirty) Rebuild();
    // Stored contacts keep the step going even with no listeners left, so they still come out as
    // exits.
    if (_listening.empty() && _contacts.empty()) return;

    std::vector<Contact> now;
    const auto scenes = _scenes.LoadedScenes();
    for (Collider* l : _listening) {
        if (!Live(l)) continue;
        const ColliderShape ls = l->WorldShape();
        const float lr = ls.BoundingRadius();
        for (Scene* scene : scenes) {
            for (Collider* o : scene->Colliders()) {
                if (o == l || &o->gameObject() == &l->gameObject() || !Live(o)) continue;
                // A pair of two listeners is found from both sides: keep one.
                if (o->gameObject().ContactListenerCount() > 0 && o->InstanceId() < l->InstanceId()) continue;
                const ColliderShape os = o->WorldShape();
                const Vec3 d = ls.center - os.center;
                const float r = lr + os.BoundingRadius();
                // Cheap bounding-sphere test on squared distances: with radii 1 and 2, centres 3
                // apart give 9 >= 9 and the pair is skipped, so spheres that just touch make no
                // contact.
                if (glm::dot(d, d) >= r * r) continue;
                if (!ShapesOverlap(ls, os)) continue;
                const Kind kind = l->isTrigger || o->isTrigger ? Kind::Trigger : Kind::Collision;
                // The lower id goes first, so a pair has the same form whichever side found it and
                // can be matched with last step's.
                now.push_back(l->InstanceId() < o->InstanceId() ? Contact{l, o, kind} : Contact{o, l, kind});
            }
        }
    }
    std::sort(now.begin(), now.end(), Before);

    std::vector<Contact> exits, enters, stays;
    size_t i = 0, j = 0;
    // Merge of two lists sorted by Before: old pairs (1,2), (3,4) against new (3,4), (5,6) give an
    // exit, a stay and an enter.
    while (i < _contacts.size() || j < now.size()) {
        if (j == now.size() || (i < _contacts.size() && Before(_contacts[i], now[j]))) {
            exits.push_back(_contacts[i++]);
        } else if (i == _contacts.size() || Before(now[j], _contacts[i])) {
            enters.push_back(now[j++]);
        } else {
            now[j].kind = _contacts[i].kind;  // a contact keeps the kind it began with
            stays.push_back(now[j]);
            ++i, ++j;
        }
    }
    // Stored before any handler runs: the loops below read local lists, so a handler that leads to
    // EndContactsOf or Rearm can change _contacts without upsetting them.
    _contacts = std::move(now);
    for (const Contact& c : exits) Raise(c, 2);
    for (const Contact& c : enters) Raise(c, 0);
    for (const Contact& c : stays) Raise(c, 1);
}

void ContactSystem::EndContactsOf(const std::vector<Component*>& dying, bool raise) {
    if (_contacts.empty()) return;
    // The parties of the few contacts are looked up among the dying, not the
    // dying gathered in a set: a scene going holds a board's 1.7 million.
    std::unordered_set<const Component*> parties;
    for (const Contact& c : _contacts) {
        parties.insert(c.a);
        parties.insert(c.b);
    }
    std::unordered_set<const Component*> set;
    for (const Component* d : dying)
        if (parties.count(d)) set.insert(d);
    if (set.empty()) return;
    std::vector<Contact> ended;
    // Pairs leave the list before their exits are raised, so the next Step cannot report the same
    // exit again.
    std::erase_if(_contacts, [&](const Contact& c) {
        const bool gone = set.count(c.a) || set.count(c.b);
        if (gone) ended.push_back(c);
        return gone;
    });
    if (raise)
        for (const Contact& c : ended) Raise(c, 2);
}

// Forgets the collider's contacts without raising exits; a pair still overlapping at the next Step
// counts as new, with a fresh Enter and its kind worked out again.
void ContactSystem::Rearm(Collider& collider) {
    std::erase_if(_contacts, [&](const Contact& c) { return c.a == &collider || c.b == &collider; });
}

}  // namespace engine
