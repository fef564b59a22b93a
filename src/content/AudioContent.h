#pragma once
// The game's clips, synthesised once per process on first use.
#include <vector>

#include "engine/Audio.h"

namespace content {

struct GameClips {
    std::vector<engine::AudioClipPtr> sfx;
    std::vector<engine::AudioClipPtr> soundTrack;
    std::vector<engine::AudioClipPtr> ui;
};

// Synthesised once, on first use.
const GameClips& Clips();
// Synthesises every clip anew (what the first Clips() costs).
GameClips SynthesiseClips();

}  // namespace content
