#include "engine/Scene.h"

#include <algorithm>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"

namespace engine {

namespace {

constexpr size_t kFewDying = 256;  // components of one flush looked up rather than swept for

// Takes the given items out of a list kept in creation order (by instance
// id): each is found by halving, and the list closes up once from the first.
// A frame that destroys one indicator must not read every renderer of the
// board. False when one was not where its id says (the list is then as it was).
template <typename Item, typename IdOf>
bool RemoveInCreationOrder(std::vector<Item>& items, std::vector<std::uint64_t> ids, IdOf idOf) {
    if (ids.empty()) return true;
    std::sort(ids.begin(), ids.end());
    std::vector<size_t> at;
    at.reserve(ids.size());
    for (const std::uint64_t id : ids) {
        auto found = std::lower_bound(items.begin(), items.end(), id,
                                      [&](const Item& item, std::uint64_t wanted) { return idOf(item) < wanted; });
        if (found == items.end() || idOf(*found) != id) return false;
        at.push_back(static_cast<size_t>(found - items.begin()));
    }
    at.erase(std::unique(at.begin(), at.end()), at.end());
    size_t write = at.front();
    for (size_t k = 0; k < at.size(); ++k) {
        const size_t next = k + 1 < at.size() ? at[k + 1] : items.size();
        for (size_t read = at[k] + 1; read < next; ++read) items[write++] = std::move(items[read]);
    }
    items.resize(write);
    return true;
}

}  // namespace

// Logs a std::exception thrown by a lifecycle method and carries on, so that one failing component
// does not keep the rest of a loop from running. Anything else that is thrown passes through to
// the caller.
void CallSafely(Component& c, const char* moment, void (Component::*method)()) {
    try {
        (c.*method)();
    } catch (const std::exception& e) {
        Log::Error(std::string(moment) + " of " + c.gameObject().Name() + ": " + e.what());
    }
}

Scene::Scene(std::string name) : _name(std::move(name)) {}

void Scene::Register(Collider* c) {
    _colliders.push_back(c);
    _grid.Add(*c);
    if (Engine::HasCurrent()) Engine::Current().Contacts().CollidersChanged();
}

// The teardown runs in the destructor's body, while the members still exist, because OnDisable and
// OnDestroy can call back into the scene.
Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, name));
    // The reference is taken before the pointer is moved. It stays valid when _objects grows,
    // since only the owning pointers are relocated and not the object.
    GameObject& ref = *object;
    _objects.push_back(std::move(object));
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

// Components added by the template's build wait in _awakeQueue until EndConstruction, so their
// Awake sees the finished object, already under its parent and in place. An Instantiate made
// inside build nests, and the outermost one awakens them all.
GameObject& Scene::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    BeginConstruction();
    GameObject& root = CreateObject(tmpl.name, nullptr);
    if (parent) root.transform().SetParent(parent, false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (tmpl.build) tmpl.build(root);
    EndConstruction();
    return root;
}

GameObject& Scene::Instantiate(const Template& tmpl, Transform* parent) {
    BeginConstruction();
    GameObject& root = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    EndConstruction();
    return root;
}

void Scene::IndexComponent(Component* c) {
    // The dereferenced pointer gives the dynamic type, so sphere and box colliders go into
    // different buckets. The component must be fully constructed by now, or typeid would name a
    // base class.
    std::unique_ptr<TypeBucket>& bucket = _byType[std::type_index(typeid(*c))];
    if (!bucket) {
        bucket = std::make_unique<TypeBucket>();
        // A new type may belong to queries that were answered earlier, so those answers are
        // dropped. A reference obtained from BucketsOf must not be held across this call.
        _bucketsByQuery.clear();
    }
    // A new component is the newest; one moved in from another scene may be
    // older than some already here and takes its place among them.
    std::vector<Component*>& items = bucket->items;
    if (items.empty() || items.back()->InstanceId() < c->InstanceId()) {
        items.push_back(c);
        return;
    }
    items.insert(std::upper_bound(items.begin(), items.end(), c,
                                  [](const Component* a, const Component* b) { return a->InstanceId() < b->InstanceId(); }),
                 c);
}

// One component answers for its whole bucket, since all items in it share an exact type. The cost
// of a first query thus grows with the number of types and not with the number of components.
const std::vector<const Scene::TypeBucket*>& Scene::BucketsOf(std::type_index query, bool (*matches)(Component*)) const {
    auto found = _bucketsByQuery.find(query);
    if (found != _bucketsByQuery.end()) return found->second;
    std::vector<const TypeBucket*>& list = _bucketsByQuery[query];
    for (auto& [type, bucket] : _byType)
        if (!bucket->items.empty() && matches(bucket->items.front())) list.push_back(bucket.get());
    return list;
}

std::vector<Component*> Scene::Components() const {
    std::vector<const TypeBucket*> buckets;
    buckets.reserve(_byType.size());
    for (const auto& [type, bucket] : _byType) buckets.push_back(bucket.get());
    return InCreationOrder(buckets, _componentCount);
}

std::vector<Component*> Scene::ComponentsWithMoment(unsigned moment) const {
    // A bucket holds one concrete type, so its first item speaks for all.
    std::vector<const TypeBucket*> buckets;
    size_t count = 0;
    for (const auto& [type, bucket] : _byType)
        if (!bucket->items.empty() && (bucket->items.front()->_moments & moment)) {
            buckets.push_back(bucket.get());
            count += bucket->items.size();
        }
    return InCreationOrder(buckets, count);
}

std::vector<MeshRenderer*> Scene::Renderers() const {
    const std::vector<const TypeBucket*>& buckets = BucketsOf(typeid(MeshRenderer), &MatchesType<MeshRenderer>);
    size_t count = 0;
    for (const TypeBucket* bucket : buckets) count += bucket->items.size();
    std::vector<MeshRenderer*> out;
    out.reserve(count);
    // The static_cast relies on the query having selected only buckets whose items are
    // MeshRenderers.
    for (Component* c : InCreationOrder(buckets, count)) out.push_back(static_cast<MeshRenderer*>(c));
    return out;
}

std::vector<Component*> Scene::InCreationOrder(const std::vector<const TypeBucket*>& buckets, size_t count) {
    // Each bucket is already in creation order: the buckets are merged, a few
    // dozen sorted runs, by instance ids read once each.
    std::vector<std::pair<std::uint64_t, Component*>> keyed;
    keyed.reserve(count);
    // Holds the boundaries of the sorted runs, with the total at the end. Buckets of 3, 2 and 4
    // items give 0, 3, 5, 9; the first round merges the first two into 0, 5, 9, and the second
    // leaves 0, 9.
    std::vector<size_t> runs{0};
    for (const TypeBucket* bucket : buckets) {
        if (bucket->items.empty()) continue;
        for (Component* c : bucket->items) keyed.emplace_back(c->InstanceId(), c);
        runs.push_back(keyed.size());
    }
    // Two boundaries mean a single sorted run, and one means that there were no items at all.
    while (runs.size() > 2) {
        std::vector<size_t> merged{0};
        for (size_t i = 2; i < runs.size(); i += 2) {
            std::inplace_merge(keyed.begin() + static_cast<std::ptrdiff_t>(runs[i - 2]),
                               keyed.begin() + static_cast<std::ptrdiff_t>(runs[i - 1]),
                               keyed.begin() + static_cast<std::ptrdiff_t>(runs[i]));
            merged.push_back(runs[i]);
        }
        if (runs.size() % 2 == 0) merged.push_back(runs.back());  // an odd run out waits for the next round
        runs.swap(merged);
    }
    std::vector<Component*> all;
    all.reserve(keyed.size());
    for (const auto& [id, c] : keyed) all.push_back(c);
    return all;
}

void Scene::AddComponent(Component* c) {
    ++_componentCount;
    IndexComponent(c);
    // The answer must stay the same for the component's whole life, because FlushDestroyed asks
    // again to take this count back.
    if (c->ListensForContacts()) {
        ++c->gameObject()._contactListeners;
        if (Engine::HasCurrent()) Engine::Current().Contacts().ListenerAdded();
    }
    // The flags in _moments are read once, here. A component without a flag is on no list for that
    // moment and costs nothing per frame.
    if (c->_moments & Component::kFixedUpdate) _fixedUpdaters.push_back(c);
    if (c->_moments & Component::kUpdate) _updaters.push_back(c);
    if (c->_moments & Component::kLateUpdate) _lateUpdaters.push_back(c);
}

// Can be called again for the same component: Awake runs once, and OnEnable runs only while
// _enabledCalled is clear. On an inactive object nothing happens, so activation has to come back
// here.
void Scene::Awaken(Component* c) {
    if (_constructing > 0) {
        _awakeQueue.push_back(c);
        return;
    }
    if (c->IsDestroyed() || !c->gameObject().ActiveInHierarchy()) return;
    if (!c->_awoken) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        // One that throws still counts as awoken.
        c->_awoken = true;
        CallSafely(*c, "Awake", &Component::Awake);
    }
    // The state is tested anew because Awake may have disabled the component, deactivated its
    // object or destroyed it.
    if (c->_enabled && !c->_enabledCalled && c->gameObject().ActiveInHierarchy() && !c->IsDestroyed()) {
        c->_enabledCalled = true;
        CallSafely(*c, "OnEnable", &Component::OnEnable);
    }
    QueueStart(c);
}

void Scene::EndConstruction() {
    if (--_constructing > 0) return;
    std::vector<Component*> queue;
    // The queue is emptied before the loop because an Awake may instantiate a template, which
    // fills _awakeQueue and runs its own EndConstruction.
    queue.swap(_awakeQueue);
    for (Component* c : queue) Awaken(c);
}

// Marks the object, its components and its whole subtree, parents ahead of children. Nothing is
// freed and no callback runs here, so pointers to the object hold until FlushDestroyed.
void Scene::MarkForDestroy(GameObject& object) {
    if (object._destroyPending) return;
    object._destroyPending = true;
    _destroyObjects.push_back(&object);
    for (auto& c : object._components) {
        c->_destroyPending = true;
        if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) r->MarkChanged();  // gone from this frame's picture
    }
    for (Transform* child : object.transform().Children()) MarkForDestroy(child->gameObject());
}

void Scene::Destroy(GameObject& object) { MarkForDestroy(object); }

void Scene::Destroy(Component& component) {
    if (component._destroyPending) return;
    component._destroyPending = true;
    // The component stays in its object's list for now. If the object is destroyed before the
    // flush as well, the component is reached twice there.
    _destroyComponents.push_back(&component);
    if (auto* r = dynamic_cast<MeshRenderer*>(&component)) r->MarkChanged();
}

// Walks all objects and compares names, so its cost grows with the scene. With duplicate names the
// first in _objects wins.
GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : _objects)
        if (!o->IsDestroyPending() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (!o->transform().Parent() && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
}

// A moment runs over the components as they were when it began: those added
// meanwhile wait for the next frame, and those moved to the persistent scene
// meanwhile (DontDestroyOnLoad) still get it here, as the engine runs the
// persistent scene first.
template <typename F> void Scene::ForEachLive(const std::vector<Component*>& list, F f) {
    // The copy keeps the loop valid when a callback adds a component and the original list
    // reallocates.
    const std::vector<Component*> snapshot = list;
    for (Component* c : snapshot) {
        if (&c->scene() != this) continue;
        // Testing _started ensures that no per-frame call reaches a component before its Start.
        if (c->_started && !c->IsDestroyed() && c->_enabled && c->gameObject().ActiveInHierarchy()) f(*c);
    }
}

// Only components that were awoken or enabled since the last call are looked
// at; one that cannot start yet is queued again when it is enabled or activated.
void Scene::RunStarts() {
    std::vector<Component*> pending;
    // Swapped out first, so components queued by a Start wait for the next call and do not
    // lengthen this loop.
    pending.swap(_pendingStart);
    for (Component* c : pending) {
        if (&c->scene() != this) {  // moved away meanwhile: its new scene starts it
            c->scene().QueueStart(c);
            continue;
        }
        if (!c->_started && c->_awoken && !c->IsDestroyed() && c->_enabled && c->gameObject().ActiveInHierarchy()) {
            // Set ahead of the call, so a Start that throws is logged once and not tried again.
            c->_started = true;
            CallSafely(*c, "Start", &Component::Start);
        }
    }
}

void Scene::RunFixedUpdate() {
    ForEachLive(_fixedUpdaters, [](Component& c) { CallSafely(c, "FixedUpdate", &Component::FixedUpdate); });
}
void Scene::RunUpdate() { ForEachLive(_updaters, [](Component& c) { CallSafely(c, "Update", &Component::Update); }); }
void Scene::RunLateUpdate() {
    ForEachLive(_lateUpdaters, [](Component& c) { CallSafely(c, "LateUpdate", &Component::LateUpdate); });
}

void Scene::SendFocus(bool hasFocus) {
    const std::vector<Component*> snapshot = ComponentsWithMoment(Component::kFocus);
    for (Component* c : snapshot) {
        if (c->_awoken && !c->IsDestroyed() && c->IsActiveAndEnabled()) {
            try {
                c->OnApplicationFocus(hasFocus);
            } catch (const std::exception& e) {
                Log::Error(std::string("OnApplicationFocus of ") + c->gameObject().Name() + ": " + e.what());
            }
        }
    }
}

void Scene::SendQuit() {
    const std::vector<Component*> snapshot = ComponentsWithMoment(Component::kQuit);
    for (Component* c : snapshot) {
        if (c->_awoken && !c->IsDestroyed() && c->IsActiveAndEnabled())
            CallSafely(*c, "OnApplicationQuit", &Component::OnApplicationQuit);
    }
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Children given to a dying parent after its Destroy call go with it.
        for (size_t i = 0; i < _destroyObjects.size(); ++i)
            for (Transform* child : _destroyObjects[i]->transform().Children()) MarkForDestroy(child->gameObject());
        std::vector<GameObject*> objects;
        objects.swap(_destroyObjects);
        std::vector<Component*> components;
        components.swap(_destroyComponents);

        // The dying are walked where they stand, the components destroyed on
        // their own and then each dying object's: when a scene goes, a list of
        // them would be as long as every component of a board.
        size_t dyingCount = components.size();
        for (GameObject* o : objects) dyingCount += o->_components.size();
        auto forEachDying = [&](auto f) {
            for (Component* c : components) f(c);
            for (GameObject* o : objects)
                for (size_t i = 0; i < o->_components.size(); ++i) f(o->_components[i].get());
        };
        // Contacts end first, while both parties can still hear of it.
        if (Engine::HasCurrent())
            Engine::Current().Contacts().EndContactsOf(
                [](const Component& c) { return c.IsDestroyPending() || c.gameObject().IsDestroyPending(); },
                !_unloading);
        // The lists the dying are on are noted in the same walk as their
        // moments: a scene going is 200,000 components, each read once.
        unsigned dyingMoments = 0;
        // A flush sees a handful of types: a short list beats hashing each
        // dying component's type name.
        std::vector<std::pair<const std::type_info*, TypeBucket*>> touched;
        // A few dying (a frame's work) are looked up; many (a scene going)
        // are swept, which is then the cheaper.
        const bool few = dyingCount <= kFewDying;
        std::vector<Component*> dying;  // only when few
        forEachDying([&](Component* c) {
            if (few) dying.push_back(c);
            dyingMoments |= c->_moments;
            const std::type_info* type = &typeid(*c);
            if (touched.empty() || touched.back().first != type) {
                auto seen = std::find_if(touched.begin(), touched.end(), [&](const auto& t) { return t.first == type; });
                if (seen == touched.end()) touched.emplace_back(type, _byType[std::type_index(*type)].get());
            }
            if (c->_destroyed) return;
            if (c->ListensForContacts()) {
                --c->gameObject()._contactListeners;
                if (Engine::HasCurrent()) Engine::Current().Contacts().ListenerRemoved();
            }
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                CallSafely(*c, "OnDisable", &Component::OnDisable);
            }
            if (c->_awoken) CallSafely(*c, "OnDestroy", &Component::OnDestroy);
            c->_destroyed = true;
            c->OnDetached();
            if (Engine::HasCurrent()) {
                Engine::Current().Scheduler().StopAllOwnedBy(c);
                Engine::Current().Scheduler().CancelInvoke(c, "");  // a later component may reuse the address
            }
        });
        for (GameObject* o : objects) o->_destroyed = true;

        // Only the lists the dying components are on are swept: a frame that
        // destroys one particle must not walk every renderer of the board.
        auto gone = [](auto* p) { return p->IsDestroyed(); };
        auto anyDying = [&](std::type_index type, bool (*matches)(Component*)) {
            for (const TypeBucket* bucket : BucketsOf(type, matches))
                for (const auto& t : touched)
                    if (t.second == bucket) return true;
            return false;
        };
        // The moment lists are in the order components woke: swept by
        // address, without reading each component.
        std::vector<Component*> dyingByAddress = few ? dying : std::vector<Component*>{};
        std::sort(dyingByAddress.begin(), dyingByAddress.end());
        auto dyingHere = [&](Component* c) {
            return few ? std::binary_search(dyingByAddress.begin(), dyingByAddress.end(), c) : c->IsDestroyed();
        };
        if (dyingMoments & Component::kFixedUpdate) std::erase_if(_fixedUpdaters, dyingHere);
        if (dyingMoments & Component::kUpdate) std::erase_if(_updaters, dyingHere);
        if (dyingMoments & Component::kLateUpdate) std::erase_if(_lateUpdaters, dyingHere);
        std::erase_if(_pendingStart, gone);
        if (anyDying(typeid(Collider), &MatchesType<Collider>)) {
            const size_t colliderCount = _colliders.size();
            std::erase_if(_colliders, [&](Collider* c) {
                if (!gone(c)) return false;
                _grid.Remove(*c);
                return true;
            });
            if (_colliders.size() != colliderCount && Engine::HasCurrent()) Engine::Current().Contacts().CollidersChanged();
        }
        if (anyDying(typeid(Camera), &MatchesType<Camera>)) std::erase_if(_cameras, gone);
        std::erase_if(_awakeQueue, gone);
        // Two type_info objects may stand for one type: each bucket is swept once.
        std::vector<TypeBucket*> buckets;
        for (const auto& t : touched)
            if (std::find(buckets.begin(), buckets.end(), t.second) == buckets.end()) buckets.push_back(t.second);
        for (TypeBucket* bucket : buckets) {
            const size_t before = bucket->items.size();
            std::vector<std::uint64_t> ids;
            if (few)
                for (Component* c : dying)
                    if (_byType[std::type_index(typeid(*c))].get() == bucket) ids.push_back(c->InstanceId());
            if (!few ||
                !RemoveInCreationOrder(bucket->items, std::move(ids), [](const Component* c) { return c->InstanceId(); }))
                std::erase_if(bucket->items, gone);
            _componentCount -= before - bucket->items.size();
        }

        // Components destroyed on their own leave their object.
        std::unordered_set<GameObject*> owners;
        for (Component* c : components) owners.insert(&c->gameObject());
        for (GameObject* o : owners) {
            if (o->_destroyed) continue;
            o->_components.EraseIf([](const auto& c) { return c->IsDestroyed(); });
        }
        // Dying objects leave live parents now; a dying parent (destroyed in
        // this same flush: a parent's destruction takes its children along)
        // lets go of its children when it is freed.
        for (GameObject* o : objects) {
            Transform& t = o->transform();
            if (t.Parent() && !t.Parent()->gameObject()._destroyed) t.DetachFromParent();
        }
        std::vector<std::uint64_t> objectIds;
        if (few)
            for (GameObject* o : objects) objectIds.push_back(o->InstanceId());
        // Objects moved in from another scene may stand out of order: then the whole list is swept.
        if (!few || !RemoveInCreationOrder(_objects, std::move(objectIds), [](const auto& o) { return o->InstanceId(); }))
            std::erase_if(_objects, [](const auto& o) { return o->IsDestroyed(); });
    }
}

void Scene::DestroyAll() {
    _unloading = true;
    _destroyObjects.reserve(_destroyObjects.size() + _objects.size());
    for (auto& o : _objects)
        if (!o->transform().Parent()) MarkForDestroy(*o);
    FlushDestroyed();
    _unloading = false;
}

void Scene::MoveObjectTo(GameObject& root, Scene& target) {
    if (&target == this) return;
    root.transform().SetParent(nullptr, true);
    std::vector<GameObject*> moving;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        moving.push_back(o);
        for (Transform* child : o->transform().Children()) stack.push_back(&child->gameObject());
    }
    std::unordered_set<GameObject*> set(moving.begin(), moving.end());
    for (auto it = _destroyObjects.begin(); it != _destroyObjects.end();) {
        if (set.count(*it)) {
            target._destroyObjects.push_back(*it);
            it = _destroyObjects.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _objects.begin(); it != _objects.end();) {
        if (set.count(it->get())) {
            (*it)->_scene = &target;
            target._objects.push_back(std::move(*it));
            it = _objects.erase(it);
        } else {
            ++it;
        }
    }
    auto moveList = [&](auto& from, auto& to) {
        for (auto it = from.begin(); it != from.end();) {
            if (set.count(&(*it)->gameObject())) {
                to.push_back(*it);
                it = from.erase(it);
            } else {
                ++it;
            }
        }
    };
    std::unordered_set<TypeBucket*> touched;
    size_t movedComponents = 0;
    for (GameObject* o : moving)
        for (auto& owned : o->_components) {
            Component* c = owned.get();
            touched.insert(_byType[std::type_index(typeid(*c))].get());
            target.IndexComponent(c);
            ++movedComponents;
        }
    for (TypeBucket* bucket : touched)
        std::erase_if(bucket->items, [&](Component* c) { return &c->scene() == &target; });
    _componentCount -= movedComponents;
    target._componentCount += movedComponents;
    moveList(_fixedUpdaters, target._fixedUpdaters);
    moveList(_updaters, target._updaters);
    moveList(_lateUpdaters, target._lateUpdaters);
    moveList(_pendingStart, target._pendingStart);
    moveList(_destroyComponents, target._destroyComponents);
    moveList(_colliders, target._colliders);
    for (Collider* c : target._colliders)
        if (set.count(&c->gameObject())) target._grid.Add(*c);
    if (Engine::HasCurrent()) Engine::Current().Contacts().CollidersChanged();
    moveList(_cameras, target._cameras);
    // Moved renderers leave this scene's reader and are new to the target's.
    for (GameObject* o : moving)
        for (auto& owned : o->_components)
            if (auto* r = dynamic_cast<MeshRenderer*>(owned.get())) {
                r->LeaveReader(_rendererChanges);
                r->MarkChanged();
            }
}

}  // namespace engine
