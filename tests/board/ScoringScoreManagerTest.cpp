// The score keeper: game and level scores move together, the level score
// never drops below zero, both stop at the int limits instead of wrapping,
// and each change is announced.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/ScoreManager.h"

namespace {

using brenvo_core::ScoreManager;

// One row of the table below: an operation and the state expected after it. All rows act on the
// same ScoreManager, so each builds on those before it; moving or inserting one changes the totals
// expected further down.
struct ScoreStep {
    const char* what;
    std::function<void(ScoreManager&)> apply;
    int gameScore;
    int levelScore;
    // Running totals, not per-step counts: a reset or a set repeats the previous row's numbers,
    // because neither raises an event.
    int increases;  // announcements so far
    int decreases;
};

TEST(ScoreKeeping, ScoresFollowEachOperationInTurn) {
    engine::Engine engine;
    // The component needs an object in an active scene, so an empty scene is registered and loaded
    // first.
    engine.Scenes().Register("Score", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Score");
    ScoreManager& score = engine.ActiveScene()->CreateObject("ScoreManager").AddComponent<ScoreManager>();
    int increases = 0;
    int decreases = 0;
    score.OnScoreIncreased.Add([&](const void* sender, const engine::EventArgs&) {
        EXPECT_EQ(sender, &score);
        ++increases;
    });
    score.OnScoreDecreased.Add([&](const void*, const engine::EventArgs&) { ++decreases; });

    // The limits apply to each score separately: adding 200 to 2147483600 stops the game score at
    // 2147483647, while the level score still rises in full from 70 to 270. Subtracting the least
    // int amounts to adding 2147483648, which takes both to the limit yet still counts as a
    // decrease.
    const std::vector<ScoreStep> steps{
        {"increase 30", [](ScoreManager& s) { s.IncreaseScore(30); }, 30, 30, 1, 0},
        {"decrease 10", [](ScoreManager& s) { s.DecreaseScore(10); }, 20, 20, 1, 1},
        {"reset level", [](ScoreManager& s) { s.ResetLevelScore(); }, 20, 0, 1, 1},
        {"decrease below the level score", [](ScoreManager& s) { s.DecreaseScore(5); }, 15, 0, 1, 2},
        {"set, as restored from the save", [](ScoreManager& s) { s.SetScore(400); }, 400, 0, 1, 2},
        {"increase 70", [](ScoreManager& s) { s.IncreaseScore(70); }, 470, 70, 2, 2},
        {"set near the limit", [](ScoreManager& s) { s.SetScore(2147483600); }, 2147483600, 70, 2, 2},
        {"increase past the limit stops at it", [](ScoreManager& s) { s.IncreaseScore(200); }, 2147483647, 270, 3, 2},
        {"decrease by the least int stays in range", [](ScoreManager& s) { s.DecreaseScore(-2147483647 - 1); },
         2147483647, 2147483647, 3, 3},
    };
    for (const ScoreStep& step : steps) {
        step.apply(score);
        EXPECT_EQ(score.GameScore(), step.gameScore) << step.what;
        EXPECT_EQ(score.LevelScore(), step.levelScore) << step.what;
        EXPECT_EQ(increases, step.increases) << step.what;
        EXPECT_EQ(decreases, step.decreases) << step.what;
    }
}

}  // namespace
