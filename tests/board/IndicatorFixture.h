#pragma once
// The game board with helpers that surround one free cell with what its
// neighbours show towards it.
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/PlaceableIndicator.h"

namespace boardtest {

class IndicatorFixture : public BoardFixture {
protected:
    // Away from the start tile, so every side of it is set by the test.
    const GridIndex kCell{0, 3};

    // Puts a tile across element `element` of `cell` whose facing edge is
    // `kind`; its other edges are empty.
    void Show(const GridIndex& cell, int element, int kind) {
        std::vector<int> kinds(6, 0);
        kinds[static_cast<size_t>(game::board::HexagonHelper::OppositeElement(element))] = kind;
        PutTile(game::board::HexagonHelper::Neighbour(cell, element), Kinds(kinds));
    }
    // {element, kind} pairs around kCell.
    void Surround(const std::vector<std::pair<int, int>>& sides) {
        for (const auto& [element, kind] : sides) Show(kCell, element, kind);
    }
    game::board::PlaceableIndicator& Indicator(const GridIndex& cell) {
        game::board::PlaceableIndicator* indicator = board().IndicatorAt(cell);
        EXPECT_NE(indicator, nullptr);
        return *indicator;
    }
    std::vector<float> Yaws(const GridIndex& cell) { return Indicator(cell).availableRotationsForCurrentTile; }
    float Yaw() { return game::board::ReadYaw(current().transform()); }
    void TurnOnce() {
        Tap();
        RunFor(0.25f);
    }
};

}  // namespace boardtest
