#pragma once
// Base component of the framework: tags its object with its own class name and
// hands its object's contacts to the collision handlers of its class
// (CollisionFactory). Trigger and collision enter and exit are forwarded; the
// stays are not, so a derived class that wants them overrides them itself.
#include <string>

#include "engine/Component.h"
#include "framework/ITaggable.h"

namespace brenvo_core {

class BrenvoBaseBehavior : public engine::Component, public ITaggable {
public:
    const std::string& BrenvoTag() const override { return _brenvoTag; }
    // Also the engine tag of the object.
    void SetBrenvoTag(std::string tag) override;

    void Awake() override { SetDefaultTag(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(engine::Collider& other) override;
    void OnCollisionExit(engine::Collider& other) override;

protected:
    // The class name without its namespace ("ShowcaseWalker").
    void SetDefaultTag();

private:
    std::string _brenvoTag;
};

// "ShowcaseWalker" for game::ShowcaseWalker.
std::string ShortTypeName(const std::type_info& type);

}  // namespace brenvo_core
