#pragma once
// What every front end (the desktop window, the headless run, the browser
// page) does to start the game on an engine and to end it.
#include <cstdint>
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

// Seeds the random source, loads the preferences, the remote values and the
// analytics log from the data folder (already set), installs the review
// client and the advertisement network with the app's keys (AdKeysConfig.h)
// and loads the first scene ("Loading_Scene" unless the options name
// another). The engine's web backend must be set first: remote values may
// come from a URL. False, with the reason, when no scene has that name.
bool StartGame(engine::Engine& engine, const Options& options, std::uint64_t seed, std::string* error);
// After the engine has quit: analytics, remote values and the review client
// let go (the ad network is let go by the caller once the engine is gone).
void EndGameServices();

}  // namespace app
