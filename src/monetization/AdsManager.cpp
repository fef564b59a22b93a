#include "monetization/AdsManager.h"

#include "engine/Engine.h"

namespace game {

void AdsManager::Awake() {
    if (_instance) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::Engine::Current().Scenes().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace game
