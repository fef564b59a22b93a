/*
 * Ties an object's components to its scene and keeps the cached active state right down the
 * transform tree. Both SetActive and a change of parent lead to RefreshActiveInHierarchy, which
 * stops where nothing changed and otherwise wakes or disables the components before going on to
 * the children.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

namespace {
NameTable::Id Untagged() {
    static const NameTable::Id tag = NameTable::IdOf("Untagged");
    return tag;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string_view name)
    : _name(NameTable::IdOf(name)), _tag(Untagged()), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() {
    _transform.DetachFromParent();
    // The children are not destroyed here; they lose their parent, so none keeps a pointer to the
    // dying transform.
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
