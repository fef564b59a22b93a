#pragma once
// A handle on one named template of the scene's InstantiateManager: makes a
// copy of it and destroys it again. Without a manager it makes nothing.
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"

namespace brenvo_core {

class CloneObject {
public:
    explicit CloneObject(std::string cloneName) : CloneName(std::move(cloneName)) {}

    engine::Ref<engine::GameObject> Clone;  // the last copy made
    std::string CloneName;                  // the template's name
    std::uint64_t CloneInstanceID = 0;      // the last copy's instance id

    engine::GameObject* GetClone();
    // A copy placed at `position`, optionally destroyed timeToDestroy seconds later.
    engine::GameObject* GetClone(const engine::Vec3& position, bool destroyInTime = false, float timeToDestroy = 0);
    // Destroys the kept copy (an event handler's shape).
    void DestroyClone(const void* sender, const engine::EventArgs& args);
    // Destroys the copy with this instance id.
    void DestroyClone(const void* sender, std::uint64_t instanceID);

private:
    engine::GameObject* Make(bool destroyInTime, float timeToDestroy);
};

}  // namespace brenvo_core
