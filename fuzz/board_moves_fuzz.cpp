// The real board played by any sequence of moves: each pair of bytes picks a
// free cell and a number of turns, and the place button is pressed. After
// every placement the board and the element network must still be sound.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/ElementNetwork.h"
#include "board/GameManager.h"
#include "board/HexagonHelper.h"
#include "board/PlaceableIndicator.h"
#include "board/TileManager.h"
#include "board/UIManager.h"
#include "content/BoardContent.h"
#include "content/Scenes.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "framework/InputManager.h"
#include "framework/Singleton.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kMostMoves = 12;

// The game saves after each move: into a folder of this run's own, removed
// at exit (the name is never destroyed, so the exit handler can read it).
const std::string& DataDir() {
    static const std::string* dir = [] {
        const auto path = std::filesystem::temp_directory_path() / ("hexvale-board-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return new std::string(path.string());
    }();
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(*dir); }) == 0;
    (void)removedAtExit;
    return *dir;
}

void AbortOn(const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brenvo_core::Singleton;
    using brenvo_core::TouchEventArgs;
    engine::LogCapture log;  // the game's warnings are expected; only broken invariants count
    engine::DataFolder::SetPath(DataDir());
    std::filesystem::remove(DataDir() + "/SaveFile.brenvo");
    content::BoardValues().completeTutorial = true;
    Singleton::RemoveAll();
    {
        engine::Engine engine;
        engine.Random().Seed(7);
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kGameScene);
        engine.RunFrame(kFrame);
        auto* board = engine::FindObjectOfType<game::board::TileManager>();
        auto* input = Singleton::Get<brenvo_core::InputManager>();
        auto* ui = Singleton::Get<game::UIManager>();
        if (!board || !input || !ui) std::abort();

        for (std::size_t i = 0; i + 1 < size && i / 2 < kMostMoves; i += 2) {
            std::vector<game::board::PlaceableIndicator*> free;
            for (auto* indicator : engine.ActiveScene()->FindObjectsOfType<game::board::PlaceableIndicator>())
                if (!indicator->IsIndicatorHasDisabled()) free.push_back(indicator);
            if (free.empty() || !board->CurrentTile()) break;
            const game::board::GridIndex cell = free[data[i] % free.size()]->Cell();
            const engine::Vec3 p = engine::Camera::Main()->WorldToScreenPoint(game::board::GetWorldPositionByGridIndex(cell));
            const engine::Vec2 at{p.x, p.y};
            input->OnStartTouch.Raise(input, TouchEventArgs(at, 0));
            engine.RunFrame(kFrame);
            input->OnTap.Raise(input, TouchEventArgs(at, 0));
            input->OnEndTouch.Raise(input, TouchEventArgs(at, 0));
            for (int turn = 0; turn < data[i + 1] % 6; ++turn) {
                input->OnTap.Raise(input, TouchEventArgs(at, 0));
                engine.RunFor(0.3f, kFrame);
            }
            const std::size_t before = board->PlacedTileCount();
            ui->FireOnPlaceButtonClicked();
            engine.RunFor(0.5f, kFrame);
            if (board->PlacedTileCount() == before) continue;  // not taken: nothing to check
            AbortOn(board->Validate());
            AbortOn(game::board::ElementNetwork::Instance().Validate());
        }
        if (auto* gm = engine::FindObjectOfType<game::GameManager>())
            if (auto* saves = gm->InGameSaveManager()) saves->WaitForBackgroundSave();
    }
    Singleton::RemoveAll();
    return 0;
}
