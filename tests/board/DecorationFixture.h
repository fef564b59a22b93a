#pragma once
// Tiles built from the game's templates in an otherwise empty scene, and
// readers for what decoration left on them: pieces, glow and links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/ObjectHighlighter.h"
#include "board/ScoreCalculator.h"
#include "board/Tile.h"
#include "content/BoardContent.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/Singleton.h"

namespace decorationtest {

using game::board::ObjectHighlighter;
using game::board::Tile;
using game::board::TileComponent;
using game::board::TileComponentType;
using game::board::TileComponentTypes;

inline TileComponentTypes Kinds(const std::vector<int>& values) {
    TileComponentTypes types{};
    for (size_t i = 0; i < types.size(); ++i) types[i] = static_cast<TileComponentType>(values.at(i));
    return types;
}

// What a piece looks like from outside: its mesh, its yaw (0..359) and the
// pattern code its highlighter reports.
struct Piece {
    std::string mesh;
    int yaw = 0;
    int count = 0;
    bool operator==(const Piece&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << "{" << p.mesh << " yaw " << p.yaw << " count " << p.count << "}";
}

class DecorationFixture : public ::testing::Test {
protected:
    DecorationFixture() {
        brenvo_core::Singleton::RemoveAll();
        engine.Scenes().Register("Decoration", [](engine::Scene&) {});
        engine.Scenes().LoadScene("Decoration");
    }
    ~DecorationFixture() override { brenvo_core::Singleton::RemoveAll(); }

    engine::Scene& scene() { return *engine.ActiveScene(); }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }

    Tile& Build(const std::vector<int>& kinds, const engine::Template& tmpl = content::TileTemplate()) {
        Tile* tile = scene().InstantiateAs<Tile>(tmpl, engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
        tile->ConstructWithFixedValue(Kinds(kinds));
        return *tile;
    }

    // The renderers that draw the tile's pieces: those of its own object
    // posed in its frame (its base and element sectors are not; a tree
    // stands on its piece).
    static std::vector<engine::MeshRenderer*> PieceRenderers(Tile& tile) {
        std::vector<engine::MeshRenderer*> out;
        for (engine::MeshRenderer* r : tile.gameObject().GetComponents<engine::MeshRenderer>())
            if (r->Posed() && !r->PosedOn()) out.push_back(r);
        return out;
    }
    // The highlighter of each piece, in the order the pieces were added.
    static std::vector<ObjectHighlighter*> PieceHighlighters(Tile& tile) {
        return tile.gameObject().GetComponents<ObjectHighlighter>();
    }
    static Piece Describe(const ObjectHighlighter& h) {
        const engine::MeshRenderer* piece = h.highlightEffect.Get();
        if (!piece) return {"", 0, h.Count()};
        const engine::Quat turn = glm::normalize(piece->transform().Rotation() * piece->LocalRotation());
        const int yaw = static_cast<int>(std::lround(engine::QuatToEuler(turn).y)) % 360;
        return {piece->Mesh(), yaw, h.Count()};
    }
    static std::vector<Piece> Pieces(Tile& tile) {
        std::vector<Piece> out;
        for (ObjectHighlighter* h : PieceHighlighters(tile)) out.push_back(Describe(*h));
        return out;
    }
    // The pieces that glow with edge e.
    static std::vector<Piece> PiecesOfEdge(Tile& tile, int e) {
        std::vector<Piece> out;
        for (auto& h : tile.ComponentAt(e)->ObjectHighlighters)
            if (h) out.push_back(Describe(*h));
        return out;
    }

    // The edges a light-up wave from edge e reaches (e included); the wave is
    // turned off again afterwards.
    static std::set<int> LitFrom(Tile& tile, int e) {
        tile.ComponentAt(e)->EnableHighlightComponent(&tile, {});
        std::set<int> lit;
        for (int k = 0; k < 6; ++k)
            if (tile.ComponentAt(k)->IsHighlighted()) lit.insert(k);
        tile.ComponentAt(e)->DisableHighlightComponent(&tile, {});
        return lit;
    }
    // The edges a score wave from edge e reaches; the guards are cleared afterwards.
    static std::set<int> ScoredFrom(Tile& tile, int e) {
        game::board::ScoreCalculator calculator;
        tile.ComponentAt(e)->GiveScore(calculator, &tile, {});
        std::set<int> scored;
        for (int k = 0; k < 6; ++k)
            if (tile.ComponentAt(k)->IsScoreGiven()) scored.insert(k);
        for (int k = 0; k < 6; ++k) tile.ComponentAt(k)->CanGiveScore();
        return scored;
    }
    // The order in which a light-up wave from edge e visits the edges: each
    // in-tile link hands the wave on to the next edge of the ring.
    static std::vector<int> WaveOrder(Tile& tile, int e) {
        std::vector<int> order;
        std::vector<engine::HandlerId> ids;
        // Handlers run in the order added, so these run after the links: the
        // deepest edge notes itself first; reversed, that is the visiting order.
        for (int k = 0; k < 6; ++k)
            ids.push_back(tile.ComponentAt(k)->OnEnableHighlight.Add(
                [&order, k](const void*, const engine::EventArgs&) { order.push_back(k); }));
        tile.ComponentAt(e)->EnableHighlightComponent(&tile, {});
        tile.ComponentAt(e)->DisableHighlightComponent(&tile, {});
        for (int k = 0; k < 6; ++k) tile.ComponentAt(k)->OnEnableHighlight.Remove(ids[k]);
        std::reverse(order.begin(), order.end());
        return order;
    }
    static size_t InTileLinkCount(Tile& tile, int e) {
        TileComponent& c = *tile.ComponentAt(e);
        return c.OnEnableHighlight.Count() + c.OnDisableHighlight.Count() + c.OnGiveScore.Count();
    }

    // Declared before the engine: components may log until it is gone.
    engine::LogCapture log;
    engine::Engine engine;
};

}  // namespace decorationtest
