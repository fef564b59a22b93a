#pragma once
// Pools of reusable scene objects.
#include "engine/Component.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class PoolManager : public engine::Component, public IInitializable {
public:
    void Initialize() override {}
};

}  // namespace brenvo_core
