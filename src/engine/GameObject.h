#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/NameTable.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string_view name);
    ~GameObject() override;

    const std::string& Name() const { return NameTable::Of(_name); }
    void SetName(std::string_view name) { _name = NameTable::IdOf(name); }
    // "Untagged" unless set; the few tagged objects keep theirs in a table aside.
    const std::string& Tag() const;
    void SetTag(std::string_view tag);
    int Layer() const { return _layer; }
    void SetLayer(int layer) {  // 0 to 31
        if (layer == _layer) return;
        _layer = static_cast<std::uint8_t>(layer);
        if (_transform._reportsToRenderers) _transform.TellRenderers();  // cameras see by layer
    }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Room for `count` components in all, when the caller knows how many it
    // will add (the list otherwise doubles, and a large board keeps the room).
    void ReserveComponents(size_t count) { _components.reserve(count); }
    // No room beyond the components it has (an object that is done growing).
    void FitComponents() { _components.shrink_to_fit(); }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(alignof(T) <= 16, "pooled objects are 16-byte aligned");
        std::unique_ptr<Component> component(new T(std::forward<Args>(args)...));
        T& ref = static_cast<T&>(*component);
        // A moment T does not override keeps the base's member type.
        using Base = void (Component::*)();
        using ContactBase = void (Component::*)(Collider&);
        constexpr bool contact = !std::is_same_v<decltype(&T::OnTriggerEnter), ContactBase> ||
                                 !std::is_same_v<decltype(&T::OnTriggerStay), ContactBase> ||
                                 !std::is_same_v<decltype(&T::OnTriggerExit), ContactBase> ||
                                 !std::is_same_v<decltype(&T::OnCollisionEnter), ContactBase> ||
                                 !std::is_same_v<decltype(&T::OnCollisionStay), ContactBase> ||
                                 !std::is_same_v<decltype(&T::OnCollisionExit), ContactBase>;
        using FocusBase = void (Component::*)(bool);
        component->_moments =
            static_cast<std::uint8_t>((std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0u : Component::kFixedUpdate) |
                                      (std::is_same_v<decltype(&T::Update), Base> ? 0u : Component::kUpdate) |
                                      (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0u : Component::kLateUpdate) |
                                      (contact ? Component::kContact : 0u) |
                                      (std::is_same_v<decltype(&T::OnApplicationFocus), FocusBase> ? 0u : Component::kFocus) |
                                      (std::is_same_v<decltype(&T::OnApplicationQuit), Base> ? 0u : Component::kQuit) |
                                      (std::is_same_v<decltype(&T::Start), Base> ? 0u : Component::kStart));
        Attach(std::move(component));
        return ref;
    }

    // The cast accepts a base or interface of a component, so asking for a base type finds the
    // first component deriving from it. Returns null when nothing matches; whether the object is
    // active plays no part.
    template <typename T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first; includeInactive as named.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) {
        // An inactive object ends the search for its whole branch, as no child can be active in
        // the hierarchy below it.
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    using ComponentList = PoolList<std::unique_ptr<Component>>;
    // The raw list: unlike the typed lookups, it includes components waiting for destruction.
    const ComponentList& Components() const { return _components; }
    // Live components overriding a contact moment.
    int ContactListenerCount() const { return _contactListeners; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    // Each level appends to the one list of the first caller, which keeps parents before their
    // children and siblings in transform order.
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform.Children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void ParentChanged();
    void RefreshActiveInHierarchy();

    // The small fields first: they fill the padding at the end of Object,
    // and the object fits the pool's 128-byte class.
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    std::uint8_t _layer = 0;
    bool _tagged = false;  // holds a tag in the table aside
    std::uint16_t _contactListeners = 0;
    NameTable::Id _name;  // a shared copy (NameTable)
    Scene* _scene;
    Transform _transform;
    ComponentList _components;
};

template <typename T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }

}  // namespace engine
