/*
 * Builds a tile's elements and keeps track of which board edge they face. The Construct methods
 * differ in how they prepare the kinds and the yaw, then share BuildElements, which adds a
 * component per kind, keys it by edge and then makes the renderer and the decoration. After the
 * object has been turned, SetElementsAfterRotate compares its yaw with _lastRotation and shifts
 * the keys by the steps between, so the map that ComponentAt, ComponentTypes and
 * GetElementIndexList read stays in board order.
 */
#include "board/Tile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "board/Quest.h"
#include "board/TileGeneration.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game::board {

float ReadYaw(const engine::Transform& transform) {
    // Rounded before wrapping: 359.7 becomes 360 and then 0, where the other order would leave
    // 360.
    return engine::WrapDegrees(std::round(transform.EulerAngles().y));
}

Quest* Tile::CreatedQuest() const { return _createdQuest.Get(); }

void Tile::SetQuest(TileComponentType questType, std::int32_t tileRewardCountOnComplete,
                    std::int32_t questObjectiveCount, std::int32_t completedQuestCount) {
    // Without a template the tile stays as it was and HasQuest stays false.
    if (!questTemplate || !questTemplate->build) return;
    Quest* quest = scene().Instantiate(*questTemplate, &transform()).GetComponent<Quest>();
    if (!quest) return;
    _createdQuest = quest;
    _hasQuest = true;
    quest->ConstructQuest(questType, tileRewardCountOnComplete, questObjectiveCount, completedQuestCount);
    quest->StartQuest();
}

// A template because the kinds come either as TileComponentType values or as the plain integers of
// a save record. The position in the list becomes the element's key.
template <typename Kinds> void Tile::BuildElements(const Kinds& kinds) {
    // The elements and their renderer join the tile's own components.
    gameObject().ReserveComponents(gameObject().Components().size() + kinds.size() + 1);
    int k = 0;
    for (auto kind : kinds) {
        const auto type = static_cast<TileComponentType>(kind);
        SetHasElementValue(type);
        SetTileComponentByType(type, k);
        ++k;
    }
    // Reads the element map, so it has to come after the loop has filled it.
    CreateElementsRenderer();
    CreateComponentItems();
    gameObject().FitComponents();  // a board keeps thousands of tiles: no room to grow
}

void Tile::ConstructTile(const TileComponentTypes& tileComponentTypes) {
    TileComponentTypes kinds = tileComponentTypes;
    const int roads = static_cast<int>(std::count(kinds.begin(), kinds.end(), TileComponentType::Road));
    const int waters = static_cast<int>(std::count(kinds.begin(), kinds.end(), TileComponentType::Water));
    // Only a mix of at least two waters and two roads is handed on: 2 and 3 are, 1 and 5 are not.
    // The work is done on the local copy, so the caller's list stays as it is.
    if (waters > 1 && roads > 1) SetTilesForWaterAndRoadCount(roads, waters, kinds);
    BuildElements(kinds);
    SetOriginalComponentList();
}

void Tile::ConstructWithFixedValue(const TileComponentTypes& tileComponentTypes) {
    BuildElements(tileComponentTypes);
    SetOriginalComponentList();
}

// Leaves OriginalComponentList empty, as do the two builds from saved data.
void Tile::ConstructWithGenericData(const GenericTileData& genericTileData) {
    BuildElements(genericTileData.componentTypes);
}

// Takes the kinds in the order the source's edges have now, after any turns, and does not take
// over its yaw.
void Tile::ConstructWithCopy(const Tile& copyFrom) {
    BuildElements(copyFrom.ComponentTypes());
    SetOriginalComponentList();
}

void Tile::ConstructFromSaveData(const PlacedTileData& tileData) {
    // The saved kinds are already in board order, so the element map is built
    // as it stands; the turn is kept as well, so the next save writes it again.
    transform().SetEulerAngles({0.0f, tileData.tileAngle, 0.0f});
    // Set to the yaw just applied, so the next SetElementsAfterRotate does not count the saved
    // turn again and shift keys that are already right.
    _lastRotation = ReadYaw(transform());
    BuildElements(tileData.tileElementTypeList);
}

void Tile::ConstructOrderedTile(const OrderedTileData& tileData) { BuildElements(tileData.tileElementTypeList); }

// Flags are only raised here, never cleared, which is enough because a tile is built once.
void Tile::SetHasElementValue(TileComponentType kind) {
    switch (kind) {
        case TileComponentType::Farm: _hasFarm = true; break;
        case TileComponentType::Forest: _hasForest = true; break;
        case TileComponentType::City: _hasCity = true; break;
        case TileComponentType::Road: _hasRoad = true; break;
        case TileComponentType::Water: _hasWater = true; break;
        case TileComponentType::Empty: break;
    }
}

void Tile::SetTileComponentByType(TileComponentType kind, int k) {
    const engine::Template* element = tileComponentData ? tileComponentData->TemplateFor(kind) : nullptr;
    if (!element || !element->build)
        throw std::runtime_error("no element template for tile component type " +
                                 std::to_string(static_cast<int>(kind)));
    // An element template adds its TileComponent to the object it is built
    // on: the tile's own, so an element costs no object of its own.
    element->build(gameObject());
    // The new element is found as the last component of the object, so an element template must
    // add its TileComponent last.
    auto* component = dynamic_cast<TileComponent*>(gameObject().Components().back().get());
    if (!component)
        throw std::runtime_error("element template for tile component type " +
                                 std::to_string(static_cast<int>(kind)) + " adds no tile component");
    _tileIndexComponentDict.emplace(k, component);
}

std::string Tile::ElementsMeshName(const TileComponentTypes& sectorKinds) {
    std::string name = "elements_";
    // One digit per sector: the kinds 1, 1, 4, 0, 0, 5 give elements_114005.
    for (TileComponentType kind : sectorKinds) name += static_cast<char>('0' + static_cast<int>(kind));
    return name;
}

void Tile::CreateElementsRenderer() {
    // Element k covers the board's edge k, at world yaw 60k - 30, whatever
    // the tile's own yaw while it is built (a restored tile is already
    // turned): its sector in the tile's frame is k less that many steps.
    const int steps = static_cast<int>(std::lround(ReadYaw(transform()) / 60.0f)) % 6;
    // A sector without an element keeps the zero kind. At a yaw of 120 steps is 2, so sector 0
    // shows element 2 and sector 4 shows element 0.
    TileComponentTypes sectors{};
    for (int j = 0; j < 6; ++j)
        if (const TileComponent* element = ComponentAt((j + steps) % 6)) sectors[j] = element->GetTileComponentType();
    auto& renderer = gameObject().AddComponent<engine::MeshRenderer>();
    // Chosen once: the sectors are in the tile's own frame and turn with its transform, so
    // re-keying the elements leaves the mesh as it is.
    renderer.SetMesh(ElementsMeshName(sectors));
    _elementsRenderer = &renderer;
}

void Tile::SetOriginalComponentList() {
    OriginalComponentList.clear();
    OriginalComponentList.reserve(_tileIndexComponentDict.size());
    for (const auto& [key, component] : _tileIndexComponentDict) OriginalComponentList.push_back(component);
}

void Tile::SetElementsAfterRotate() {
    const float a = ReadYaw(transform());
    // A copy in key order, since the loops below overwrite map entries that later keys still have
    // to read.
    std::vector<TileComponent*> before;
    for (const auto& [key, component] : _tileIndexComponentDict) before.push_back(component);
    const int count = static_cast<int>(before.size());
    // A turn across 0 also lands here and comes out right: from 300 to 0 gives b = 5, and taking
    // the element five keys on is the same as taking the one before, a single step up.
    if (a < _lastRotation) {
        const int b = static_cast<int>(std::lround((_lastRotation - a) / 60.0f));
        for (int k = 0; k < count; ++k) _tileIndexComponentDict[k] = before[(k + b) % count];
    } else if (a > _lastRotation) {
        const int b = static_cast<int>(std::lround((a - _lastRotation) / 60.0f));
        // The remainder of a negative number is negative, hence the added count: for k = 0 and b =
        // 1, -1 becomes 5, so edge 0 gets what edge 5 had.
        for (int k = 0; k < count; ++k) _tileIndexComponentDict[k] = before[((k - b) % count + count) % count];
    }
    // Stored last, so a second call without a further turn changes nothing.
    _lastRotation = a;
}

std::vector<int> Tile::GetElementIndexList(TileComponentType elementType) const {
    std::vector<int> out;
    for (const auto& [index, component] : _tileIndexComponentDict)
        if (component && component->GetTileComponentType() == elementType) out.push_back(index);
    return out;
}

// Null for a key that has no element; the lookup adds no entry.
TileComponent* Tile::ComponentAt(int elementIndex) const {
    auto it = _tileIndexComponentDict.find(elementIndex);
    return it == _tileIndexComponentDict.end() ? nullptr : it->second;
}

TileComponentTypes Tile::ComponentTypes() const {
    // Edges without an element keep the zero kind, and the range test below keeps writes inside
    // the six entries.
    TileComponentTypes types{};
    for (const auto& [index, component] : _tileIndexComponentDict)
        if (index >= 0 && index < 6 && component) types[index] = component->GetTileComponentType();
    return types;
}

}  // namespace game::board
