/*
 * Asks the scene's InstantiateManager for copies of one named template and remembers the latest
 * result. The manager is looked up again for each request, so a handle can exist before it does.
 */
#include "framework/CloneObject.h"

#include "framework/InstantiateManager.h"
#include "framework/Singleton.h"

namespace brenvo_core {

engine::GameObject* CloneObject::Make(bool destroyInTime, float timeToDestroy) {
    InstantiateManager* manager = Singleton::Get<InstantiateManager>();
    if (!manager) return nullptr;
    engine::GameObject* clone = manager->GetClone(CloneName, destroyInTime, timeToDestroy);
    Clone = clone;
    // A failed copy replaces the remembered one too, leaving id 0; a missing manager returns
    // earlier and leaves both fields alone.
    CloneInstanceID = clone ? clone->InstanceId() : 0;
    return clone;
}

engine::GameObject* CloneObject::GetClone() { return Make(false, 0); }

engine::GameObject* CloneObject::GetClone(const engine::Vec3& position, bool destroyInTime, float timeToDestroy) {
    engine::GameObject* clone = Make(destroyInTime, timeToDestroy);
    if (clone) clone->transform().SetPosition(position);
    return clone;
}

void CloneObject::DestroyClone(const void*, const engine::EventArgs&) {
    InstantiateManager* manager = Singleton::Get<InstantiateManager>();
    if (manager && Clone) manager->DestroyClone(*Clone, 0);
}

void CloneObject::DestroyClone(const void*, std::uint64_t instanceID) {
    // The id goes straight to the manager and need not be the remembered copy's.
    if (InstantiateManager* manager = Singleton::Get<InstantiateManager>()) manager->DestroyClone(instanceID);
}

}  // namespace brenvo_core
