/*
 * Finds both the tag and the collision handlers through typeid(*this), which gives the most
 * derived class at run time, so a subclass gets its own name and handlers without overriding
 * anything.
 */
#include "framework/BrenvoBaseBehavior.h"

#include "engine/GameObject.h"
#include "framework/CollisionFactory.h"

namespace brenvo_core {

std::string ShortTypeName(const std::type_info& type) {
    std::string name = FullTypeName(type);
    // The last "::" counts, so nested namespaces go too: in "game::ShowcaseWalker" it sits at 4
    // and the name starts at 6.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void BrenvoBaseBehavior::SetBrenvoTag(std::string tag) {
    _brenvoTag = std::move(tag);
    gameObject().SetTag(_brenvoTag);
}

// Called from Awake and not from a constructor, where typeid(*this) would still name the class
// under construction.
void BrenvoBaseBehavior::SetDefaultTag() { SetBrenvoTag(ShortTypeName(typeid(*this))); }

void BrenvoBaseBehavior::OnTriggerEnter(engine::Collider& other) {
    for (auto& h : CollisionFactory::Get(typeid(*this))) h->OnBrenvoTriggerEnter(*this, other);
}
void BrenvoBaseBehavior::OnTriggerExit(engine::Collider& other) {
    for (auto& h : CollisionFactory::Get(typeid(*this))) h->OnBrenvoTriggerExit(*this, other);
}
void BrenvoBaseBehavior::OnCollisionEnter(engine::Collider& other) {
    for (auto& h : CollisionFactory::Get(typeid(*this))) h->OnBrenvoCollisionEnter(*this, other);
}
void BrenvoBaseBehavior::OnCollisionExit(engine::Collider& other) {
    for (auto& h : CollisionFactory::Get(typeid(*this))) h->OnBrenvoCollisionExit(*this, other);
}

}  // namespace brenvo_core
