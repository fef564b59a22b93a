/*
 * Gathers the floating score labels of all loaded scenes for the renderer, each with its position,
 * its text and a golden colour whose alpha follows its age.
 */
#include "app/ScoreLabels.h"

#include <algorithm>

#include "board/FloatingScoreLabel.h"
#include "engine/Engine.h"

namespace app {

void CollectScoreLabels(std::vector<platform::WorldLabel>& out) {
    if (!engine::Engine::HasCurrent()) return;
    for (engine::Scene* scene : engine::Engine::Current().Scenes().LoadedScenes()) {
        for (const game::board::FloatingScoreLabel* label : scene->FindObjectsOfType<game::board::FloatingScoreLabel>()) {
            // A label without a positive lifetime counts as fully aged, so its alpha is 0.
            const float life = label->lifetimeSeconds > 0 ? label->Age() / label->lifetimeSeconds : 1.0f;
            // Whole for two thirds of its life, then it fades.
            const float alpha = std::clamp(3.0f - 3.0f * life, 0.0f, 1.0f);
            out.push_back({label->transform().Position(), label->Text(), engine::Color(1.0f, 0.78f, 0.16f, alpha), 72});
        }
    }
}

}  // namespace app
