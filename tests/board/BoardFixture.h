#pragma once
// The real game scene, run headless: an engine, a fresh data folder, the
// "Game_Scene" builder with its templates and managers, and helpers that
// drive the board as a player would (pick a cell, tap, press place).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/ElementNetwork.h"
#include "board/HexagonHelper.h"
#include "board/TileManager.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/Camera.h"
#include "TestDataDir.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "board/GameManager.h"
#include "framework/InputManager.h"
#include "framework/Singleton.h"
#include "board/UIManager.h"

namespace boardtest {

using game::board::GridIndex;
using game::board::Tile;
using game::board::TileComponent;
using game::board::TileComponentType;
using game::board::TileComponentTypes;
using game::board::TileManager;

inline TileComponentTypes Kinds(std::vector<int> values) {
    TileComponentTypes types{};
    for (size_t i = 0; i < types.size(); ++i) types[i] = static_cast<TileComponentType>(values.at(i));
    return types;
}

class BoardFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Most tests play on the full board, as after the tutorial.
    explicit BoardFixture(bool tutorialDone = true) {
        _dataDir = testsupport::FreshDataDir("board").string();
        content::BoardValues().completeTutorial = tutorialDone;
        brenvo_core::Singleton::RemoveAll();
        engine.Random().Seed(7);
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kGameScene);
        Frame();  // Start runs: start tile, queue, first current tile
    }
    ~BoardFixture() override {
        // The board saves in the background after each move: let it land before the folder goes.
        if (auto* gm = engine::FindObjectOfType<game::GameManager>())
            if (auto* saves = gm->InGameSaveManager()) saves->WaitForBackgroundSave();
        brenvo_core::Singleton::RemoveAll();
        std::filesystem::remove_all(_dataDir);
    }

    // Whatever the test played, the board and the element network end sound.
    void TearDown() override {
        if (auto* tiles = engine::FindObjectOfType<TileManager>()) {
            EXPECT_THAT(tiles->Validate(), ::testing::IsEmpty());
        }
        EXPECT_THAT(game::board::ElementNetwork::Instance().Validate(), ::testing::IsEmpty());
    }

    void Frame() { engine.RunFrame(kFrame); }
    void RunFor(float seconds) { engine.RunFor(seconds, kFrame); }

    engine::Scene& scene() { return *engine.ActiveScene(); }
    TileManager& board() { return *engine::FindObjectOfType<TileManager>(); }
    game::UIManager& ui() { return *brenvo_core::Singleton::Get<game::UIManager>(); }
    brenvo_core::InputManager& input() { return *brenvo_core::Singleton::Get<brenvo_core::InputManager>(); }
    Tile& current() { return *board().CurrentTile(); }

    engine::Vec2 ScreenPointOf(const GridIndex& cell) {
        const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(game::board::GetWorldPositionByGridIndex(cell));
        return {p.x, p.y};
    }
    // A finger put down on the cell and lifted again: the frame in between picks.
    void TouchCell(const GridIndex& cell) {
        const engine::Vec2 at = ScreenPointOf(cell);
        input().OnStartTouch.Raise(&input(), brenvo_core::TouchEventArgs(at, 0));
        Frame();
        input().OnTap.Raise(&input(), brenvo_core::TouchEventArgs(at, 0));
        input().OnEndTouch.Raise(&input(), brenvo_core::TouchEventArgs(at, 0));
    }
    void Tap() {
        const engine::Vec2 at = ScreenPointOf({0, 0});
        input().OnTap.Raise(&input(), brenvo_core::TouchEventArgs(at, 0));
    }
    void PressPlace() { ui().FireOnPlaceButtonClicked(); }

    // Puts a tile of the given kinds on a cell, as a restored tile would be.
    Tile& PutTile(const GridIndex& cell, const TileComponentTypes& kinds) {
        Tile& tile = board().CreateTile(game::board::GetWorldPositionByGridIndex(cell), kinds);
        board().PlaceLoadedTile(tile);
        return tile;
    }
    // Replaces the queue head and the tile in hand with a tile of these kinds.
    Tile& HandTile(const TileComponentTypes& kinds) {
        auto* queue = board().TileOrderHolder();
        Tile& head = board().CreateTile(engine::Vec3(0.0f), kinds);
        queue->OrderedTiles.insert(queue->OrderedTiles.begin(), &head);
        engine::Destroy(current().gameObject());
        board().SetCurrentTile(false);
        Frame();
        return current();
    }

    engine::LogCapture log;
    engine::Engine engine;

private:
    std::string _dataDir;
};

}  // namespace boardtest
