#pragma once
// Makes copies of named templates on request and destroys them later, now or
// after a delay. Found through the registry; CloneObject is its handle.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

namespace brenvo_core {

class InstantiateManager : public engine::Component {
public:
    std::vector<engine::Template> templates;

    // Template name -> index into templates, filled on first use.
    const std::map<std::string, size_t>& TemplateDict();

    // A copy of the named template (nullptr, an error logged, for an unknown
    // name); with destroyInTime it is destroyed timeToDestroy seconds later.
    engine::GameObject* GetClone(const std::string& templateName, bool destroyInTime = false, float timeToDestroy = 0);
    // Destroys a copy this manager made, after destroyTime seconds.
    void DestroyClone(engine::GameObject& clone, float destroyTime);
    // Destroys the copy with this instance id now.
    void DestroyClone(std::uint64_t instanceID);
    bool IsCloneKept(std::uint64_t instanceID) const { return _clonedObjectDict.count(instanceID) != 0; }

private:
    void DestroyLater(engine::GameObject& clone, float seconds);

    bool _templateDictFilled = false;
    std::map<std::string, size_t> _templateDict;
    std::map<std::uint64_t, engine::Ref<engine::GameObject>> _clonedObjectDict;
};

}  // namespace brenvo_core
