#pragma once
// The flying-coins effect: coins burst from a point of the screen, fall
// briefly, fly to the score counter and add their value on arrival. Coins are
// UI images under the spawner, taken from the pool and given back on arrival.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/MathUtil.h"
#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "framework/IPoolable.h"

namespace brenvo_core {

class CameraManager;
class PoolManager;

enum class CoinType { StarCoin = 0, BlueDiamond = 1, Dollar = 2, Custom = 3 };

struct CoinProfile {
    CoinType coinType = CoinType::StarCoin;
    std::string coinSprite;
};

struct CoinSpawnerData {
    CoinType currentCoinType = CoinType::StarCoin;
    std::vector<CoinProfile> coinProfileList;
    // The first profile of the current type, else the first of the list.
    const CoinProfile* GetCoinProfile() const;
};

class Coin : public engine::Component, public IPoolable {
public:
    static constexpr float kGravity = 5.5f;      // fall of the y speed, per second
    static constexpr float kDelayFall = 5.0f;    // fall of the delay, per second
    static constexpr float kShrinkFrom = 0.85f;  // flight time after which the coin shrinks

    engine::Event<int> OnCoinScored;

    void Awake() override;
    void Update() override;
    void Build(const engine::Vec2& pos, const engine::Vec2& target, int addAmount, bool spread, PoolManager* poolManager,
               bool useGravity, std::function<void(int)> onScoreAction, const std::string& coinSprite);
    void Pool() override {}
    void Drop() override;
    int AddAmount() const { return _addAmount; }

private:
    int _addAmount = 0;
    engine::Vec2 _targetPos{0, 0};
    engine::Vec2 _startPos{0, 0};
    engine::Vec2 _vel{0, 0};
    float _animTimer = 0;
    PoolManager* _poolManager = nullptr;
    engine::HandlerId _onScoreAction = 0;
    engine::Ref<engine::UiImage> _image;
    engine::Vec3 _localScale{1, 1, 1};
    float _delay = 0;
    bool _startPosSet = false;
    bool _flying = false;
};

class CoinSpawner : public engine::Component {
public:
    static CoinSpawner* Instance() { return _instance.Get(); }

    engine::Ref<engine::UiText> coinText;  // the score counter the coins fly to
    CoinSpawnerData coinSpawnerData;

    void Awake() override;
    void OnDestroy() override;
    CameraManager* GetCameraManager() const;
    PoolManager* GetPoolManager() const;

    // coinParticleCount coins worth overwriteValuePerCoin each (1 for -1).
    void SpawnCoins(const engine::Vec3& worldPos, int coinParticleCount, int overwriteValuePerCoin = -1,
                    bool useWorldPos = false, bool useGravity = true, bool useRandom = false);
    void IncreaseScore(int amount);

private:
    static inline engine::Ref<CoinSpawner> _instance;
    std::string _coinSprite;
};

}  // namespace brenvo_core
