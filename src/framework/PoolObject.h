#pragma once
// One pool of the pool manager: the template its objects are made from, the
// class of the poolable component on the template's root (what GetObject<T>
// asks for), how many to make up front, and the objects out and in.
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

namespace brenvo_core {

struct PoolObject {
    engine::Template objectTemplate;
    const std::type_info* templateClass = &typeid(void);
    int poolSize = 0;
    std::vector<engine::Ref<engine::Component>> _activeObjects;
    std::vector<engine::Ref<engine::Component>> _inactiveObjects;

    // A pool of T (a component that implements IPoolable) made from `tmpl`.
    template <typename T> static PoolObject Of(engine::Template tmpl, int size) {
        PoolObject pool;
        pool.objectTemplate = std::move(tmpl);
        pool.templateClass = &typeid(T);
        pool.poolSize = size;
        return pool;
    }
};

}  // namespace brenvo_core
