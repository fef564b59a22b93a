/*
 * Copies templates by name and tracks the copies whose end is not yet scheduled. GetClone either
 * schedules destruction at once or records the copy by instance id; both DestroyClone overloads
 * act only on recorded copies and remove the record. Delayed destruction goes through
 * DestroyLater.
 */
#include "framework/InstantiateManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace brenvo_core {

const std::map<std::string, size_t>& InstantiateManager::TemplateDict() {
    // A flag marks the single fill, so templates added or reordered after the first lookup are not
    // picked up by the stored indices.
    if (!_templateDictFilled) {
        _templateDictFilled = true;
        for (size_t i = 0; i < templates.size(); ++i)
            if (!_templateDict.emplace(templates[i].name, i).second)
                engine::Log::Error("Two templates are named \"" + templates[i].name + "\"; the first is used");
    }
    return _templateDict;
}

engine::GameObject* InstantiateManager::GetClone(const std::string& templateName, bool destroyInTime,
                                                 float timeToDestroy) {
    const auto& dict = TemplateDict();
    const auto found = dict.find(templateName);
    if (found == dict.end()) {
        engine::Log::Error("Prefab dictionary doesn't contains key: " + templateName);
        return nullptr;
    }
    engine::GameObject& clone = scene().Instantiate(templates[found->second]);
    if (destroyInTime) {
        DestroyLater(clone, timeToDestroy);  // forgotten at once: nobody destroys it twice
    } else {
        _clonedObjectDict[clone.InstanceId()] = &clone;
    }
    return &clone;
}

void InstantiateManager::DestroyClone(engine::GameObject& clone, float destroyTime) {
    const auto found = _clonedObjectDict.find(clone.InstanceId());
    if (found == _clonedObjectDict.end()) return;
    // The record goes before the delay starts, so a second request for the same copy finds nothing
    // and schedules nothing.
    _clonedObjectDict.erase(found);
    DestroyLater(clone, destroyTime);
}

void InstantiateManager::DestroyClone(std::uint64_t instanceID) {
    const auto found = _clonedObjectDict.find(instanceID);
    if (found == _clonedObjectDict.end()) return;
    // The copy may already have been destroyed elsewhere; its record is erased either way.
    if (engine::GameObject* clone = found->second.Get()) engine::Destroy(*clone);
    _clonedObjectDict.erase(found);
}

void InstantiateManager::DestroyLater(engine::GameObject& clone, float seconds) {
    if (seconds <= 0) {
        engine::Destroy(clone);
        return;
    }
    // The callback holds a Ref and not a plain reference, because the copy can disappear before
    // the delay ends.
    engine::Ref<engine::GameObject> target = &clone;
    Invoke("DestroyClone", seconds, [target] {
        if (engine::GameObject* object = target.Get()) engine::Destroy(*object);
    });
}

}  // namespace brenvo_core
