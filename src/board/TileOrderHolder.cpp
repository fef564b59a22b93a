#include "board/TileOrderHolder.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "framework/Singleton.h"
#include "framework/UIManager.h"

namespace game::board {
namespace {

constexpr size_t kAnimatedPlaces = 3;  // places beyond these jump, they are off screen
constexpr float kMoveSeconds = 0.6f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 1.5f;

}  // namespace

engine::Vec3 TileOrderHolder::PlacePosition(size_t index) const {
    const engine::Vec3 origin = InitialTarget() ? InitialTarget()->Position() : engine::Vec3(0.0f);
    return origin + _offsetVector * static_cast<float>(index);
}

void TileOrderHolder::SetTilePosition(Tile& tile) { tile.transform().SetPosition(PlacePosition(OrderedTiles.size())); }

void TileOrderHolder::AddOrderedTile(Tile& tile) {
    SetTilePosition(tile);
    OrderedTiles.emplace_back(&tile);
    SetUICount();
}

void TileOrderHolder::AddOrderedTile(Tile& tile, bool /*setUICount*/) {
    SetTilePosition(tile);
    OrderedTiles.emplace_back(&tile);
}

void TileOrderHolder::SetUICount() const {
    if (auto* ui = brenvo_core::Singleton::Get<UIManager>()) ui->SetTileCount(static_cast<int>(OrderedTiles.size()));
}

void TileOrderHolder::RemoveOrderedTile() {
    if (OrderedTiles.empty()) return;
    if (Tile* first = OrderedTiles.front().Get()) engine::Destroy(first->gameObject());
    OrderedTiles.erase(OrderedTiles.begin());
    if (!OrderedTiles.empty()) MoveTiles();
}

void TileOrderHolder::MoveTiles() {
    auto& tweens = engine::Engine::Current().Tweens();
    for (size_t i = 0; i < OrderedTiles.size(); ++i) {
        Tile* tile = OrderedTiles[i].Get();
        if (!tile) continue;
        engine::Transform& t = tile->transform();
        if (i >= kAnimatedPlaces) {
            t.SetPosition(PlacePosition(i));
            continue;
        }
        tweens.LocalMove(t, _offsetVector * static_cast<float>(i), kMoveSeconds);
        if (i == 0) {
            tweens.Scale(t, kPulseScale, kPulseSeconds);
            tweens.Scale(t, 1.0f, kPulseSeconds).SetDelay(kPulseSeconds);
        }
    }
}

Tile& TileOrderHolder::GetNextOrderedTile() const {
    if (OrderedTiles.empty() || !OrderedTiles.front()) throw std::out_of_range("the tile queue is empty");
    return *OrderedTiles.front().Get();
}

std::vector<OrderedTileData> TileOrderHolder::CreateOrderedTileDataList() const {
    std::vector<OrderedTileData> list;
    for (size_t i = 0; i < OrderedTiles.size(); ++i) list.push_back(CreateOrderedTileDataFromList(static_cast<int>(i)));
    return list;
}

OrderedTileData TileOrderHolder::CreateOrderedTileDataFromList(int index) const {
    OrderedTileData data;
    const Tile* tile = OrderedTiles.at(static_cast<size_t>(index)).Get();
    if (!tile) return data;
    for (const auto& [elementIndex, component] : tile->TileIndexComponentDict()) {
        data.tileElementIndexList.push_back(elementIndex);
        data.tileElementTypeList.push_back(
            static_cast<std::int32_t>(component ? component->GetTileComponentType() : TileComponentType::Empty));
    }
    return data;
}

}  // namespace game::board
