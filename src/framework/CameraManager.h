#pragma once
// The framework's virtual-camera director.
#include "engine/Component.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class CameraManager : public engine::Component, public IInitializable {
public:
    void Initialize() override {}
};

}  // namespace brenvo_core
