/*
 * Launches pooled UI coins that carry score to a counter. SpawnCoins turns a start point and the
 * counter's place into anchored positions under the spawner, then takes coins from the pool and
 * calls Build on each. From then on a coin runs itself in Update: a short burst while its delay
 * lasts, then a straight flight that ends by raising OnCoinScored, which leads back to
 * IncreaseScore. The coin then goes back to the pool, so Build has to reset what the previous
 * flight left behind.
 */
#include "popups/CoinSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/CameraManager.h"
#include "framework/PoolManager.h"
#include "framework/ScoreManager.h"
#include "framework/Singleton.h"

namespace brenvo_core {
namespace {

engine::Random& Rng() { return engine::Engine::Current().Random(); }

// A screen point (pixels) as an anchored position under `parent` (centre anchors).
engine::Vec2 ScreenToAnchored(const engine::UiElement& parent, const engine::Vec2& screen) {
    // Undoes the layout's offset and scale, then measures from the rect's centre: origin 0, scale
    // 2 and centre (400, 300) turn pixel (1000, 800) into (100, 100).
    const engine::UiLayout layout = parent.Layout();
    const engine::Vec2 p = (screen - layout.space.origin) / layout.space.scale;
    return p - layout.rect.Center();
}

}  // namespace

const CoinProfile* CoinSpawnerData::GetCoinProfile() const {
    for (const auto& p : coinProfileList)
        if (p.coinType == currentCoinType) return &p;
    return coinProfileList.empty() ? nullptr : &coinProfileList.front();
}

void Coin::Awake() {
    _image = GetComponent<engine::UiImage>();
    _localScale = transform().LocalScale();
}

void Coin::Build(const engine::Vec2& pos, const engine::Vec2& target, int addAmount, bool spread,
                 PoolManager* poolManager, bool useGravity, std::function<void(int)> onScoreAction,
                 const std::string& coinSprite) {
    _targetPos = target;
    _addAmount = addAmount;
    _poolManager = poolManager;
    _animTimer = 0;
    _startPosSet = false;  // a pooled coin flies from its new start
    _flying = true;
    // A pooled coin may still hold the handler of a flight that was cut short; left in place, it
    // would be paid again on this arrival.
    if (_onScoreAction) OnCoinScored.Remove(_onScoreAction);
    _onScoreAction = onScoreAction ? OnCoinScored.Add([onScoreAction](const void*, const int& amount) { onScoreAction(amount); })
                                   : 0;
    if (_image && !coinSprite.empty()) _image->sprite = coinSprite;
    const float reach = spread ? 2.0f : 1.0f;
    _vel = {Rng().Range(-reach, reach) * 2.0f, Rng().Range(-reach, reach) * 2.0f};
    transform().SetLocalScale(_localScale);
    transform().SetLocalPosition({pos.x, pos.y, 0});
    _delay = Rng().Range(0.5f, 1.5f);
    // Without gravity the burst is skipped: the first Update finds no delay left and the flight
    // starts from pos.
    if (!useGravity) {
        _delay = 0;
        _vel = {0, 0};
    }
}

void Coin::Update() {
    if (!_flying) return;
    const float dt = engine::Engine::Current().Time().DeltaTime();
    // The delay runs out at five times real speed, so 0.5 to 1.5 lasts about 0.1 to 0.3 seconds.
    _delay -= kDelayFall * dt;
    engine::Vec3 p = transform().LocalPosition();
    if (_delay > 0) {
        _vel.y -= kGravity * dt;
        transform().SetLocalPosition({p.x + _vel.x, p.y + _vel.y, p.z});
        return;
    }
    // The burst has carried the coin away from pos, so the flight's start is taken once, when the
    // delay ends; otherwise the coin would jump.
    if (!_startPosSet) {
        _startPos = {p.x, p.y};
        _startPosSet = true;
    }
    _animTimer += 2.0f * dt;
    const engine::Vec2 at = glm::mix(_startPos, _targetPos, std::clamp(_animTimer, 0.0f, 1.0f));
    transform().SetLocalPosition({at.x, at.y, p.z});
    if (_animTimer > kShrinkFrom) {
        // Scale falls in a straight line from full at 0.85 to nothing at 1; at 0.925 k is 0.5.
        const float k = std::max(0.0f, 1.0f - (_animTimer - kShrinkFrom) / (1.0f - kShrinkFrom));
        transform().SetLocalScale(_localScale * k);
    }
    if (_animTimer > 1) {
        _flying = false;
        const int amount = _addAmount;
        _addAmount = 0;
        _animTimer = 0;
        OnCoinScored.Raise(this, amount);
        if (_onScoreAction) OnCoinScored.Remove(_onScoreAction);
        _onScoreAction = 0;
        if (_poolManager)
            _poolManager->HideObject<Coin>(*this);
        else
            Drop();
    }
}

void Coin::Drop() {
    _flying = false;
    if (PoolManager* pool = _poolManager ? _poolManager : Singleton::Get<PoolManager>())
        transform().SetParent(&pool->transform(), false);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    transform().SetLocalScale(_localScale);
    gameObject().SetActive(false);
}

void CoinSpawner::Awake() {
    if (_instance && _instance.Get() != this) return;  // the first spawner serves
    _instance = this;
    if (const CoinProfile* profile = coinSpawnerData.GetCoinProfile()) _coinSprite = profile->coinSprite;
}

void CoinSpawner::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

CameraManager* CoinSpawner::GetCameraManager() const { return Singleton::Get<CameraManager>(); }
PoolManager* CoinSpawner::GetPoolManager() const { return Singleton::Get<PoolManager>(); }

void CoinSpawner::SpawnCoins(const engine::Vec3& worldPos, int coinParticleCount, int overwriteValuePerCoin,
                             bool useWorldPos, bool useGravity, bool useRandom) {
    PoolManager* pool = GetPoolManager();
    auto* self = GetComponent<engine::UiElement>();
    if (!pool || !self || coinParticleCount <= 0) return;
    // -1 stands for the default worth of 1; other negatives would lower the score on arrival. Zero
    // passes and gives coins that add nothing.
    if (overwriteValuePerCoin < 0 && overwriteValuePerCoin != -1) {
        engine::Log::Warning("Coins of worth " + std::to_string(overwriteValuePerCoin) + " refused");
        return;
    }
    const engine::Screen& screen = engine::Engine::Current().GetScreen();
    const engine::Vec2 centre{screen.width * 0.5f, screen.height * 0.5f};
    engine::Vec2 startScreen = centre;
    if (useWorldPos && GetCameraManager()) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            const engine::Vec3 s = camera->WorldToScreenPoint(worldPos);
            startScreen = {s.x, s.y};
        }
    }
    // Drawn once, so all coins of a call share the start. The square root spreads points evenly
    // over the ellipse instead of crowding its middle: a draw of 0.25 gives radius 0.5.
    if (useRandom) {
        const float angle = Rng().Range(0.0f, 6.2831853f);
        const float r = std::sqrt(Rng().Value());
        startScreen += engine::Vec2(std::cos(angle) * r * screen.width, std::sin(angle) * r * screen.height);
    }
    const engine::Vec2 start = ScreenToAnchored(*self, startScreen);
    engine::Vec2 target{0, 0};
    if (coinText) target = ScreenToAnchored(*self, coinText->ScreenRect().Center());
    const int value = overwriteValuePerCoin == -1 ? 1 : overwriteValuePerCoin;
    for (int i = 0; i < coinParticleCount; ++i) {
        Coin* coin = pool->GetObject<Coin>();
        if (!coin) return;
        coin->transform().SetParent(&transform(), false);
        coin->transform().SetLocalPosition({0, 0, 0});
        coin->Build(start, target, value, false, pool, useGravity, [this](int amount) { IncreaseScore(amount); },
                    _coinSprite);
    }
}

void CoinSpawner::IncreaseScore(int amount) {
    // Without a score manager the amount is dropped.
    if (auto* score = Singleton::Get<ScoreManager>()) score->IncreaseScore(amount);
}

}  // namespace brenvo_core
