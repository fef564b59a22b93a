/*
 * Creates the collision handlers and looks them up by component class.
 */
#include "framework/CollisionFactory.h"

namespace brenvo_core {

CollisionFactory::CollisionFactory(const std::vector<ImplementationList<IBrenvoCollision>::Factory>& types) {
    for (auto create : types) {
        std::shared_ptr<IBrenvoCollision> handler = create();
        _handlers[handler->SelfType()].push_back(std::move(handler));
    }
}

const CollisionFactory::Handlers& CollisionFactory::HandlersOf(std::type_index componentClass) const {
    // Shared empty list, so that a class without handlers still gets a reference that stays valid.
    static const Handlers kNone;
    auto found = _handlers.find(componentClass);
    return found == _handlers.end() ? kNone : found->second;
}

const CollisionFactory::Handlers& CollisionFactory::Get(std::type_index componentClass) {
    // Built by the first call; later calls reuse the same handler instances.
    static const CollisionFactory factory(ImplementationList<IBrenvoCollision>::Types());
    return factory.HandlersOf(componentClass);
}

}  // namespace brenvo_core
