// A close look at a few road tiles built from the game's own templates: the
// cars of the straight and bent road pieces, part-way along their lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/LinePath.h"
#include "board/TileCreativeBuilder.h"
#include "content/BoardContent.h"
#include "content/DecorationContent.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Singleton.h"
#include "platform/GoldenImage.h"
#include "platform/RenderFixture.h"

namespace {

using game::board::GenericTileData;
using game::board::TileComponentType;

game::board::TileComponentTypes Kinds(std::initializer_list<int> values) {
    game::board::TileComponentTypes types{};
    size_t i = 0;
    for (int v : values) types[i++] = static_cast<TileComponentType>(v);
    return types;
}

TEST(RoadVehiclesPicture, CarsDriveOnTheirRoadPieces) {
    render_fixture::Offscreen offscreen;
    ASSERT_TRUE(offscreen.Open(270, 480)) << offscreen.error;
    engine::LogCapture log;
    brenvo_core::Singleton::RemoveAll();
    {
        engine::Engine engine;
        // Edges clockwise from north-east: 2 and 5 face south and north.
        static const game::board::TileCreativeData board{{
            GenericTileData(Kinds({1, 1, 4, 2, 2, 4}), 0, 0),   // straight, south to north
            GenericTileData(Kinds({3, 3, 4, 1, 1, 4}), 0, 1),   // straight
            GenericTileData(Kinds({4, 2, 4, 2, 2, 2}), 0, -1),  // bend
            GenericTileData(Kinds({1, 4, 1, 1, 4, 1}), 1, 0),   // straight, diagonal
            GenericTileData(Kinds({2, 4, 2, 3, 3, 4}), -1, 0),  // bend
            GenericTileData(Kinds({4, 1, 4, 1, 4, 3}), 1, 1),   // a junction: no line, no car
        }};
        engine.Scenes().Register("Roads", [](engine::Scene& scene) {
            render_fixture::AddCamera(scene, {0, 0, 0}, 5.5f);
            content::AddColorGradientChanger(scene);
            auto& builder = scene.CreateObject("TileCreativeBuilder").AddComponent<game::board::TileCreativeBuilder>();
            builder.tileCreativeData = &board;
            builder.tileTemplate = content::TileTemplate();
        });
        engine.Scenes().LoadScene("Roads");
        engine.RunFor(1.2f);
        engine::Scene& scene = *engine.ActiveScene();
        EXPECT_EQ(scene.FindObjectsOfType<game::board::Vehicle>().size(), 5u);
        EXPECT_EQ(scene.FindObjectsOfType<game::board::LinePath>().size(), 5u);
        const platform::Image image = offscreen.Draw(engine);
        golden::ExpectMatches(image, std::filesystem::path(HEXVALE_GOLDEN_DIR) / "road_vehicles.png");
    }
    brenvo_core::Singleton::RemoveAll();
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
