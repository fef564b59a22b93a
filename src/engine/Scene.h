#pragma once
// A loaded scene: it owns its objects and runs their moments for the frame loop.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/ColliderGrid.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/MeshRenderer.h"
#include "engine/Template.h"

namespace engine {

class Collider;
class Camera;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the template at the pose (world space) under parent; the copy's
    // components are awoken once the whole copy is built.
    GameObject& Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
    template <typename T>
    T* InstantiateAs(const Template& tmpl, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
        return Instantiate(tmpl, position, rotation, parent).GetComponent<T>();
    }

    // Destruction happens at the end of the frame (children with their parent).
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Builds several objects and awakes them together afterwards.
    void BeginConstruction() { ++_constructing; }
    void EndConstruction();

    // Typed look-ups go through an index of components by concrete type, so a
    // query costs the matching components, not a walk of the whole scene.
    // Results come in creation order (InstanceId), also for components that
    // arrived from another scene.
    template <typename T> T* FindObjectOfType() const {
        Component* best = nullptr;
        for (const TypeBucket* bucket : BucketsOf(typeid(T), &MatchesType<T>))
            for (Component* c : bucket->items)
                if (IsFindable(c)) {
                    if (!best || c->InstanceId() < best->InstanceId()) best = c;
                    break;
                }
        return best ? dynamic_cast<T*>(best) : nullptr;
    }
    template <typename T> std::vector<T*> FindObjectsOfType() const {
        const std::vector<const TypeBucket*>& buckets = BucketsOf(typeid(T), &MatchesType<T>);
        std::vector<Component*> found;
        for (const TypeBucket* bucket : buckets)
            for (Component* c : bucket->items)
                if (IsFindable(c)) found.push_back(c);
        if (buckets.size() > 1)
            std::sort(found.begin(), found.end(),
                      [](const Component* a, const Component* b) { return a->InstanceId() < b->InstanceId(); });
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    GameObject* Find(const std::string& name) const;

    size_t ObjectCount() const { return _objects.size(); }
    // Every component, in creation order, gathered from the index by type (the
    // scene keeps no second list of them all: 8 bytes on each of a board's
    // 165,000 components); for the rare walks (focus, quit, set-up).
    std::vector<Component*> Components() const;
    // Those whose type has its own moment (Component::kFocus, kQuit), in
    // creation order: a few managers, where a walk of all would first copy
    // every tile's components.
    std::vector<Component*> ComponentsWithMoment(unsigned moment) const;
    size_t ComponentCount() const { return _componentCount; }
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    // The same colliders by where they are, for the casts.
    ColliderGrid& Grid() { return _grid; }
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    // Every mesh renderer, in creation order, from the index by type (for a
    // renderer that reads the whole scene once).
    std::vector<MeshRenderer*> Renderers() const;
    // What changed among the renderers since the one drawing this scene last looked.
    MeshRendererChanges& RendererChanges() { return _rendererChanges; }
    std::vector<GameObject*> RootObjects() const;

    // Frame loop, called by the engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void SendFocus(bool hasFocus);
    void SendQuit();
    void FlushDestroyed();
    void DestroyAll();

    // Moves a root object and its children into another scene.
    void MoveObjectTo(GameObject& root, Scene& target);

    // A component that may now start is looked at by the next RunStarts; one
    // with no Start and no frame moments starts here and now, so a restored
    // board's elements and renderers never fill the queue.
    void QueueStart(Component* c) {
        if (c->_started) return;
        if (c->_moments & Component::kStartsInQueue) _pendingStart.push_back(c);
        else if (c->_awoken && c->IsActiveAndEnabled()) c->_started = true;
    }

    void Register(Collider* c);
    void Register(Camera* c) { _cameras.push_back(c); }

private:
    friend class GameObject;
    void AddComponent(Component* c);
    void Awaken(Component* c);
    void MarkForDestroy(GameObject& object);
    template <typename F> void ForEachLive(const std::vector<Component*>& list, F f);

    struct TypeBucket {
        std::vector<Component*> items;  // one concrete type, by InstanceId
    };
    template <typename T> static bool MatchesType(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
    static bool IsFindable(const Component* c) { return !c->IsDestroyPending() && c->gameObject().ActiveInHierarchy(); }
    const std::vector<const TypeBucket*>& BucketsOf(std::type_index query, bool (*matches)(Component*)) const;
    static std::vector<Component*> InCreationOrder(const std::vector<const TypeBucket*>& buckets, size_t count);
    void IndexComponent(Component* c);

    std::string _name;
    ColliderGrid _grid;  // before the objects: it outlives their colliders
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _pendingStart;
    std::vector<Collider*> _colliders;
    std::vector<Camera*> _cameras;
    MeshRendererChanges _rendererChanges;
    std::vector<Component*> _awakeQueue;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    std::unordered_map<std::type_index, std::unique_ptr<TypeBucket>> _byType;
    // For each queried type, the buckets whose type it matches; dropped when a new type appears.
    mutable std::unordered_map<std::type_index, std::vector<const TypeBucket*>> _bucketsByQuery;
    size_t _componentCount = 0;
    int _constructing = 0;
    bool _unloading = false;  // contacts end quietly while the whole scene goes
};

// Runs one moment of a component, logging (not propagating) what it throws.
void CallSafely(Component& c, const char* moment, void (Component::*method)());

}  // namespace engine
