/*
 * Logs each pool event; Drop also deactivates the object, which PoolManager::HideObject leaves to
 * it.
 */
#include "framework/PoolItemExample.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace brenvo_core {

void PoolItemExample::Pool() { engine::Log::Info("Pool"); }

void PoolItemExample::Drop() {
    engine::Log::Info("Hide");
    gameObject().SetActive(false);
}

}  // namespace brenvo_core
