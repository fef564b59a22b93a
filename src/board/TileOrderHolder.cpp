#include "board/TileOrderHolder.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"

namespace game::board {
namespace {

constexpr size_t kAnimatedPlaces = 3;  // places beyond these jump, they are off screen
constexpr float kMoveSeconds = 0.6f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kPulseScale = 1.5f;
const engine::Vec3 kColorSamplePoint{0.0f, 0.0f, 0.0f};

}  // namespace

// Places are laid out in the origin's own frame: queue tiles are its children,
// so wherever the display puts the origin, the queue goes with it.
engine::Vec3 TileOrderHolder::PlacePosition(size_t index) const { return _offsetVector * static_cast<float>(index); }

void TileOrderHolder::SetTilePosition(Tile& tile) {
    engine::Transform& t = tile.transform();
    if (engine::Transform* origin = InitialTarget(); origin && t.Parent() != origin) t.SetParent(origin, false);
    t.SetLocalPosition(PlacePosition(OrderedTiles.size()));
}

void TileOrderHolder::AddOrderedTile(Tile& tile) {
    SetTilePosition(tile);
    // Coloured as the board around the start tile, where its copy will be placed
    // next to: the queue's own corner of the world would tint it differently.
    tile.SetColor(kColorSamplePoint);
    OrderedTiles.emplace_back(&tile);
    SetUICount();
}

void TileOrderHolder::AddOrderedTile(Tile& tile, bool /*setUICount*/) {
    SetTilePosition(tile);
    tile.SetColor(kColorSamplePoint);  // reward tiles too: uncoloured, their grass showed white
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
            t.SetLocalPosition(PlacePosition(i));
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
