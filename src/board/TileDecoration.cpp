// Tile decoration: the pieces that draw a tile's kinds, chosen by the groups
// of edges each kind covers, and the links that join a kind's elements inside
// the tile.
#include <stdexcept>
#include <string>

#include "board/ColorGradientChanger.h"
#include "board/ObjectHighlighter.h"
#include "board/Tile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/Singleton.h"

namespace game::board {
namespace {

constexpr int kEdges = 6;
// The bounce spreads outwards: near neighbours move from 0.1 to 0.3 seconds, the ring beyond from
// 0.2 to 0.4.
constexpr float kCloseUpDelay = 0.1f;
constexpr float kFarUpDelay = 0.2f;
constexpr float kCurveSeconds = 0.2f;

// The yaw that turns a piece authored for edge 0 onto `edge`.
float EdgeYaw(int edge) { return 60.0f * static_cast<float>(edge) - 30.0f; }

// "1" for each of n neighbouring edges, padded: 110000 for two.
std::string RunString(int n) {
    // n must lie in 0..6; a larger one would make the second count negative and the cast huge.
    return std::string(static_cast<size_t>(n), '1') + std::string(static_cast<size_t>(kEdges - n), '0');
}

// Whether an edge of `kind` between two edges of `neighbour` is cut off from
// the rest of its kind on the tile.
bool Separates(TileComponentType kind, TileComponentType neighbour) {
    using T = TileComponentType;
    // The relation is not symmetric: a forest between two farms is cut off, a farm between two
    // forests is not. Water and Empty have no case, because PlaceTileElementObjects draws water
    // another way and CreateComponentItems never asks for Empty.
    switch (kind) {
        case T::Farm: return neighbour == T::Road || neighbour == T::Water;
        case T::Forest:
            return neighbour == T::Farm || neighbour == T::Road || neighbour == T::City || neighbour == T::Water;
        case T::City: return neighbour == T::Farm || neighbour == T::Road || neighbour == T::Water;
        case T::Road: return neighbour == T::Water;
        default: throw std::out_of_range("placingType");
    }
}

}  // namespace

void Tile::CreateComponentItems() {
    // Water and road first: a river or road that crosses the centre splits
    // the kinds decorated after it.
    if (_hasWater) PlaceTileElementObjects(TileComponentType::Water);
    if (_hasRoad) PlaceTileElementObjects(TileComponentType::Road);
    // Order matters among these three too: a farm drawn as one piece over opposite edges also sets
    // _hasMiddleConnection, so city and forest are then drawn run by run.
    if (_hasFarm) PlaceTileElementObjects(TileComponentType::Farm);
    if (_hasCity) PlaceTileElementObjects(TileComponentType::City);
    if (_hasForest) PlaceTileElementObjects(TileComponentType::Forest);
}

// Turns the kind's edges into runs, then picks a layout. Water is one piece over all its edges.
// Other kinds get one piece per run once something crosses the centre; otherwise lone cut-off
// edges get their own pieces first and the remaining runs share one.
void Tile::PlaceTileElementObjects(TileComponentType kind) {
    static const TileElementObject kNoObjects;
    const TileElementObject* found = tileElementObjectData ? tileElementObjectData->ObjectsFor(kind) : nullptr;
    // With no content for the kind the empty list stands in, so each piece ends as a logged error,
    // not a null access.
    const TileElementObject& objects = found ? *found : kNoObjects;

    const std::vector<int> edges = GetElementIndexList(kind);
    TileElementRuns runs = CalculateTileElementPositionsAndCount(edges);
    if (runs.empty()) return;

    if (kind == TileComponentType::Water) {
        CalculateNoMiddleConnectionTileElementPlacements(kind, objects, runs);
    } else if (_hasMiddleConnection && edges.size() < kEdges) {
        // A kind on all six edges has no other kind to cut it, so it skips this branch and is
        // drawn whole.
        CalculateHasMiddleConnectionTileElements(kind, objects, runs);
    } else {
        CalculateBetweenSingleTileElementPlacements(kind, objects, runs);
        // The step above may have taken out every run, and the shared piece needs at least one.
        if (!runs.empty()) CalculateNoMiddleConnectionTileElementPlacements(kind, objects, runs);
    }
}

// Maps the first edge of each run to its length: edges 1, 2 and 4 give {1: 2, 4: 1}.
Tile::TileElementRuns Tile::CalculateTileElementPositionsAndCount(const std::vector<int>& edges) {
    bool member[kEdges] = {};
    for (int e : edges)
        if (e >= 0 && e < kEdges) member[e] = true;

    TileElementRuns runs;
    int start = -1;
    for (int e = 0; e < kEdges; ++e) {
        if (member[e] && start < 0) start = e;
        if (member[e]) ++runs[start];
        else start = -1;
    }
    // A group over edges 5 and 0 is one run that wraps: it starts at the last run.
    if (runs.size() > 1 && member[0] && member[kEdges - 1]) {
        // Edges 0, 1 and 5 first give {0: 2, 5: 1} and end as {5: 3}. The size check leaves a full
        // ring alone, which is the single run {0: 6}.
        const int wrapped = runs.at(0);
        runs.erase(0);
        runs.rbegin()->second += wrapped;
    }
    return runs;
}

// Writes the runs as six digits counted from the first run's start, not from edge 0. Runs {2: 1,
// 5: 2} give 1, a gap of 5 - 2 - 1 = 2 zeros, then 11, padded to 100110. The last 1 is position 4,
// that is edge (2 + 4) % 6 = 0.
std::string Tile::CreateIndexingString(const TileElementRuns& runs) {
    std::string indexing;
    if (runs.empty()) return std::string(kEdges, '0');
    const int first = runs.begin()->first;
    for (const auto& [start, length] : runs) {
        // Gap from the end of the string so far (the previous run's end) to this run.
        const int gap = start - first - static_cast<int>(indexing.size());
        indexing.append(static_cast<size_t>(gap > 0 ? gap : 0), '0');
        indexing.append(static_cast<size_t>(length), '1');
    }
    indexing.resize(kEdges, '0');
    return indexing;
}

// Gives a piece of its own to each edge cut off on both sides and removes it from runs. With
// forest on 0, 2 and 3 and farms on 1 and 5, edge 0 gets 100000 and {2: 2} remains for the shared
// piece.
void Tile::CalculateBetweenSingleTileElementPlacements(TileComponentType kind, const TileElementObject& objects,
                                                       TileElementRuns& runs) {
    for (int k : GetElementIndexList(kind)) {
        const TileComponent* left = ComponentAt(GetIndexByDecreasing(k));
        const TileComponent* right = ComponentAt(GetIndexByIncreasing(k));
        if (!left || !right) continue;
        const TileComponentType neighbour = left->GetTileComponentType();
        if (right->GetTileComponentType() != neighbour || !Separates(kind, neighbour)) continue;

        // Both neighbours are of another kind, so k is a run of length one and its own key. It
        // goes even if no piece is found, which keeps it out of the shared one.
        runs.erase(k);
        if (ObjectHighlighter* piece = CreateTileElementObjectAndHandleHighlighting(kind, objects, RunString(1), k))
            ComponentAt(k)->ObjectHighlighters.push_back(piece);
    }
}

void Tile::CalculateNoMiddleConnectionTileElementPlacements(TileComponentType kind, const TileElementObject& objects,
                                                            const TileElementRuns& runs) {
    const std::string indexing = CreateIndexingString(runs);
    const int first = runs.begin()->first;
    if (ObjectHighlighter* piece = CreateTileElementObjectAndHandleHighlighting(kind, objects, indexing, first)) {
        // One cycle over every edge the piece reaches, so a wave entering any
        // of them crosses the whole piece.
        TileComponent* previous = nullptr;
        for (int position = 0; position < kEdges; ++position) {
            if (indexing[position] != '1') continue;
            // Positions count from the first run, so the sum wraps past edge 5 back to 0.
            TileComponent* element = ComponentAt((first + position) % kEdges);
            if (!element) continue;
            element->ObjectHighlighters.push_back(piece);
            if (previous) TileComponent::Link(*previous, *element, true);
            previous = element;
        }
        TileComponent* firstElement = ComponentAt(first);
        // Closes the cycle; the comparison keeps a lone edge from being linked to itself.
        if (previous && firstElement && previous != firstElement) TileComponent::Link(*previous, *firstElement, true);
    }
    // Done even when no piece was found, so the kinds drawn later are still split.
    CheckIfThereIsIntersectionInTileElements(indexing);
}

// Draws each run apart: {1: 2, 4: 1} becomes 110000 at edge 1 and 100000 at edge 4, where the
// shared layout would ask for 110100.
void Tile::CalculateHasMiddleConnectionTileElements(TileComponentType kind, const TileElementObject& objects,
                                                    const TileElementRuns& runs) {
    for (const auto& [start, length] : runs) {
        ObjectHighlighter* piece =
            CreateTileElementObjectAndHandleHighlighting(kind, objects, RunString(length), start);
        if (!piece) continue;
        // The crossing cuts the kind apart: each run lights as one, but
        // passes no score around the tile.
        TileComponent* previous = nullptr;
        for (int i = 0; i < length; ++i) {
            TileComponent* element = ComponentAt((start + i) % kEdges);
            if (!element) continue;
            element->ObjectHighlighters.push_back(piece);
            if (previous) TileComponent::Link(*previous, *element, false);
            previous = element;
        }
        TileComponent* firstElement = ComponentAt(start);
        if (previous && firstElement && previous != firstElement) TileComponent::Link(*previous, *firstElement, false);
    }
}

// Opposite edges lie three apart wherever the string starts: 110100 has a 1 at 0 and 3, so the
// kind crosses the centre. The flag is only ever set here, so it holds for the kinds that follow.
void Tile::CheckIfThereIsIntersectionInTileElements(const std::string& indexingString) {
    for (int i = 0; i < 3; ++i)
        if (indexingString[i] == '1' && indexingString[i + 3] == '1') _hasMiddleConnection = true;
}

ObjectHighlighter* Tile::CreateTileElementObjectAndHandleHighlighting(TileComponentType kind,
                                                                      const TileElementObject& objects,
                                                                      const std::string& indexingString,
                                                                      int firstEdge) {
    const TileObjectTemplate* piece = objects.TemplateFor(std::stoi(indexingString));
    if (!piece) {
        engine::Log::Error(std::string("No tile element object for ") + TileComponentTypeName(kind) + " with pattern " +
                           indexingString);
        return nullptr;
    }
    // At the centre, turned to the edge; its parts awake together once built.
    scene().BeginConstruction();
    ObjectHighlighter& highlighter =
        piece->build(gameObject(), transform().Position(), engine::YawRotation(EdgeYaw(firstEdge)));
    scene().EndConstruction();
    return &highlighter;
}

void Tile::SetColorGradientChanger(ColorGradientChanger* changer) { _colorGradientChanger = changer; }

void Tile::SetColor() { SetColor(transform().Position()); }

void Tile::SetColor(const engine::Vec3& samplePosition) {
    // Looked up on first use; a changer given through SetColorGradientChanger takes precedence.
    if (!_colorGradientChanger) _colorGradientChanger = brenvo_core::Singleton::Get<board::ColorGradientChanger>();
    if (!_colorGradientChanger || !meshRenderer) return;
    meshRenderer->SetColor(_colorGradientChanger->GiveTileGradientValue(samplePosition));
}

// Skipped while the transform is being tweened: the curve starts from the present height, so
// starting in mid-lift would take the lifted height for the resting one. The two methods below
// keep the same rule.
void Tile::PlayTileCloseUpAnimation() {
    if (!tileCurveData || engine::Engine::Current().Tweens().IsTweening(&transform())) return;
    tileCurveData->PlayCloseUpAnimation(transform(), kCloseUpDelay, kCurveSeconds);
}

void Tile::PlayCurrentAnimation() {
    if (!tileCurveData || engine::Engine::Current().Tweens().IsTweening(&transform())) return;
    tileCurveData->PlayCurrentAnimation(transform(), kCurveSeconds);
}

void Tile::PlayTileFarUpAnimation() {
    if (!tileCurveData || engine::Engine::Current().Tweens().IsTweening(&transform())) return;
    tileCurveData->PlayFarUpAnimation(transform(), kFarUpDelay, kCurveSeconds);
}

}  // namespace game::board
