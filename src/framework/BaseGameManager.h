#pragma once
// The framework's game manager: when created it collects the other managers
// from the registry, runs every event binder once and then ticks its state
// machine every frame. The game derives its own manager with its types.
#include <memory>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "framework/IGameManagerEventBinder.h"
#include "framework/IInitializable.h"
#include "framework/Singleton.h"
#include "framework/StateMachine.h"

namespace brenvo_core {

// Raised when a required manager is missing from the scene; start-up stops there.
class ArgumentNullError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

template <typename TLevelManager, typename TUIManager, typename TSaveData, typename TUpgradeManager,
          typename TCameraManager, typename TInputManager, typename TScoreManager, typename THapticManager,
          typename TPoolManager, typename TSaveManager>
class BaseGameManager : public engine::Component, public IInitializable {
public:
    static constexpr int TargetFrameRate = 60;

    TLevelManager* LevelManager() const { return _levelManager.Get(); }
    TUIManager* UIManager() const { return _uiManager.Get(); }
    TUpgradeManager* UpgradeManager() const { return _upgradeManager.Get(); }
    TCameraManager* CameraManager() const { return _cameraManager.Get(); }
    TInputManager* InputManager() const { return _inputManager.Get(); }
    TScoreManager* ScoreManager() const { return _scoreManager.Get(); }
    THapticManager* HapticManager() const { return _hapticManager.Get(); }
    TPoolManager* PoolManager() const { return _poolManager.Get(); }
    TSaveManager* InGameSaveManager() const { return _inGameSaveManager.get(); }
    // The save record, changed in place by its users and written whole.
    TSaveData& ActiveSaveData() { return _activeSaveData; }

    engine::Event<> OnAwake;
    engine::Event<> OnInitializeEnd;

    // The creation step.
    void Awake() override {
        if (engine::Engine::HasCurrent()) engine::Engine::Current().targetFrameRate = TargetFrameRate;
        _poolManager = Singleton::Get<TPoolManager>();
        _hapticManager = Singleton::Get<THapticManager>();
        _scoreManager = Singleton::Get<TScoreManager>();
        _upgradeManager = Singleton::Get<TUpgradeManager>();
        _inputManager = Singleton::Get<TInputManager>();
        _levelManager = Singleton::Get<TLevelManager>();
        if (!_levelManager) throw ArgumentNullError("Level Manager cannot be null");
        _uiManager = Singleton::Get<TUIManager>();
        if (!_uiManager) throw ArgumentNullError("UI Manager cannot be null");
        _cameraManager = Singleton::Get<TCameraManager>();
        _inGameSaveManager = Singleton::GetPlainObject<TSaveManager>();
        FireOnAwake();
        Initialize();
    }

    void Update() override {
        if (_initialized) StateMachine.Tick();
    }

    void Initialize() override {
        if (_initialized) return;
        _initialized = true;
        for (auto& binder : Singleton::GetImplementationsOf<IGameManagerEventBinder>()) binder->Bind(this);
        FireOnInitializeEnd();
    }

protected:
    void FireOnAwake() { OnAwake.Raise(this); }
    void FireOnInitializeEnd() { OnInitializeEnd.Raise(this); }
    void SetActiveSaveData(TSaveData data) { _activeSaveData = std::move(data); }

    ::brenvo_core::StateMachine StateMachine;

private:
    bool _initialized = false;
    engine::Ref<TLevelManager> _levelManager;
    engine::Ref<TUIManager> _uiManager;
    engine::Ref<TUpgradeManager> _upgradeManager;
    engine::Ref<TCameraManager> _cameraManager;
    engine::Ref<TInputManager> _inputManager;
    engine::Ref<TScoreManager> _scoreManager;
    engine::Ref<THapticManager> _hapticManager;
    engine::Ref<TPoolManager> _poolManager;
    // Shared with the registry, so it outlives a registry reset during a scene change.
    std::shared_ptr<TSaveManager> _inGameSaveManager;
    TSaveData _activeSaveData;
};

}  // namespace brenvo_core
