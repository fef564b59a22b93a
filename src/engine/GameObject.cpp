#include "engine/GameObject.h"

#include <cstddef>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

// GameObject has virtual members, so offsetof is the compilers' extension
// here (GCC and Clang give the plain member offset); a transform is never
// made elsewhere.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const std::size_t Transform::kOffsetInObject = offsetof(GameObject, _transform);
#pragma GCC diagnostic pop

namespace {

NameTable::Id Untagged() {
    static const NameTable::Id tag = NameTable::IdOf("Untagged");
    return tag;
}

// The tags of the objects that have one: a handful (cameras, managers).
std::unordered_map<const GameObject*, NameTable::Id>& Tags() {
    static auto* tags = new std::unordered_map<const GameObject*, NameTable::Id>();  // objects may outlive statics
    return *tags;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string_view name) : _name(NameTable::IdOf(name)), _scene(&scene) {}

const std::string& GameObject::Tag() const { return NameTable::Of(_tagged ? Tags().at(this) : Untagged()); }

void GameObject::SetTag(std::string_view tag) {
    const NameTable::Id id = NameTable::IdOf(tag);
    _tagged = id != Untagged();
    if (_tagged) Tags()[this] = id;
    else Tags().erase(this);
}

GameObject::~GameObject() {
    if (_tagged) Tags().erase(this);
    _transform.DetachFromParent();
    for (Transform* child : _transform._children) {
        child->_parent = nullptr;
        child->MarkWorldDirty();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner is set before the scene sees the component, since the component's GetComponent
    // goes through this pointer.
    c->_gameObject = this;
    _components.push_back(std::move(component));
    _scene->AddComponent(c);
    c->OnAttached();
    _scene->Awaken(c);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::ParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool now = _activeSelf && (!parent || parent->gameObject().ActiveInHierarchy());
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Components: the moments follow the change; destroyed ones stay quiet.
    for (size_t i = 0; i < _components.size(); ++i) {
        // Looked up by index each round, because a callback may add components and move the list.
        Component* c = _components[i].get();
        if (c->IsDestroyed()) continue;
        if (now) {
            _scene->Awaken(c);
            continue;
        }
        // Routines end with the deactivation itself, not at their next
        // resume: turned back on at once, the object must not find them alive.
        if (Engine::HasCurrent()) Engine::Current().Scheduler().StopAllOwnedBy(c);
        if (c->_enabledCalled) {
            // Cleared before the call, so a nested deactivation cannot send OnDisable twice.
            c->_enabledCalled = false;
            CallSafely(*c, "OnDisable", &Component::OnDisable);
        }
    }
    const Transform::ChildList& children = _transform.Children();
    // Walks a copy, since callbacks may reparent children while the loop runs.
    for (Transform* child : std::vector<Transform*>(children.begin(), children.end()))
        child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace engine
