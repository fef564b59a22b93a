#pragma once
// The sample poolable: says "Pool" when handed out and "Hide" when returned,
// then hides itself.
#include "engine/Component.h"
#include "framework/IPoolable.h"

namespace brenvo_core {

class PoolItemExample : public engine::Component, public IPoolable {
public:
    void Pool() override;
    void Drop() override;
};

}  // namespace brenvo_core
