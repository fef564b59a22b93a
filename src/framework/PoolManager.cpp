/*
 * Keeps each pool as two lists, objects waiting and objects handed out, and moves references
 * between them. Initialize fills the waiting lists, GetObject takes from the front and HideObject
 * appends at the back, so the object idle longest is reused first. Pools are found by the exact
 * class they were declared with, and the first match wins.
 */
#include "framework/PoolManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/Singleton.h"

namespace brenvo_core {
namespace {

// Objects destroyed from outside (a scene change, a stray Destroy) drop out of the lists.
void Prune(std::vector<engine::Ref<engine::Component>>& objects) {
    std::erase_if(objects, [](const engine::Ref<engine::Component>& o) { return !o; });
}

}  // namespace

void PoolManager::Initialize() {
    // A second call would otherwise add another poolSize objects to each pool.
    if (_isInitialized) return;
    _isInitialized = true;
    for (PoolObject& pool : poolObjectList) Fill(pool, pool.poolSize);
}

void PoolManager::Fill(PoolObject& pool, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = scene().Instantiate(pool.objectTemplate, &transform());
        object.transform().SetPosition(engine::Vec3(0.0f));  // the template's own rotation stays
        engine::Component* poolable = nullptr;
        for (const auto& component : object.Components()) {
            const engine::Component& candidate = *component;
            // Compares the exact runtime class, so a component derived from templateClass does not
            // count.
            if (typeid(candidate) == *pool.templateClass) poolable = component.get();
        }
        if (!poolable || !dynamic_cast<IPoolable*>(poolable)) {
            engine::Log::Error("Pool template \"" + pool.objectTemplate.name + "\" has no poolable " +
                               FullTypeName(*pool.templateClass) + " on its root");
            engine::Destroy(object);
            // Stops at the first failure, since further copies of the same template would only
            // repeat the error.
            return;
        }
        object.SetActive(false);
        pool._inactiveObjects.push_back(poolable);
    }
}

PoolObject* PoolManager::PoolOf(const std::type_info& type) {
    for (PoolObject& pool : poolObjectList)
        if (*pool.templateClass == type) return &pool;
    return nullptr;
}

engine::Component* PoolManager::GetObject(const std::type_info& type) {
    PoolObject* pool = PoolOf(type);
    if (!pool) {
        engine::Log::Error("No pool holds objects of " + FullTypeName(type));
        return nullptr;
    }
    // Destroyed objects must go before the emptiness test, or a list of dead references would pass
    // as stock and prevent the refill.
    Prune(pool->_inactiveObjects);
    // A pool with poolSize 0 starts empty and gets its first 10 objects here.
    if (pool->_inactiveObjects.empty()) Fill(*pool, kGrowth);
    if (pool->_inactiveObjects.empty()) return nullptr;  // the template makes nothing poolable
    engine::Component* object = pool->_inactiveObjects.front().Get();
    pool->_inactiveObjects.erase(pool->_inactiveObjects.begin());
    Prune(pool->_activeObjects);
    pool->_activeObjects.push_back(object);
    // Activated before Pool(), so the object's own code runs while it is already shown.
    object->gameObject().SetActive(true);
    dynamic_cast<IPoolable*>(object)->Pool();
    return object;
}

void PoolManager::HideObject(const std::type_info& type, engine::Component& object) {
    PoolObject* pool = PoolOf(type);
    if (!pool) {
        engine::Log::Error("No pool holds objects of " + FullTypeName(type));
        return;
    }
    auto out = std::find(pool->_activeObjects.begin(), pool->_activeObjects.end(), &object);
    // Taking back what is not out would put it in line twice and hand it out twice.
    if (out == pool->_activeObjects.end()) {
        engine::Log::Warning("\"" + object.gameObject().Name() + "\" is not out of the pool of " +
                             FullTypeName(type) + "; left alone");
        return;
    }
    pool->_activeObjects.erase(out);
    // The object leaves the active list first and joins the waiting one only after Drop() has
    // returned.
    dynamic_cast<IPoolable*>(&object)->Drop();
    pool->_inactiveObjects.push_back(&object);
}

}  // namespace brenvo_core
