#pragma once
// Pools of reusable scene objects. On its first registry lookup it makes each
// pool's objects up front, hidden, as its children. GetObject<T> hands out a
// hidden object of the pool of class T (making 10 more when none is left),
// HideObject<T> takes one back.
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "framework/IInitializable.h"
#include "framework/IPoolable.h"
#include "framework/PoolObject.h"

namespace brenvo_core {

class PoolManager : public engine::Component, public IInitializable {
public:
    static constexpr int kGrowth = 10;  // objects added to an exhausted pool

    std::vector<PoolObject> poolObjectList;

    void Initialize() override;

    // An object of the pool of class T, shown and told Pool(); nullptr (an
    // error logged) when no pool is of class T.
    template <typename T> T* GetObject() { return dynamic_cast<T*>(GetObject(typeid(T))); }
    // Tells the object Drop() and puts it back at the end of its pool's line.
    // An object that is not out of that pool is left alone (a warning logged).
    template <typename T> void HideObject(T& object) { HideObject(typeid(T), object); }

private:
    engine::Component* GetObject(const std::type_info& type);
    void HideObject(const std::type_info& type, engine::Component& object);
    PoolObject* PoolOf(const std::type_info& type);
    void Fill(PoolObject& pool, int count);

    bool _isInitialized = false;
};

}  // namespace brenvo_core
