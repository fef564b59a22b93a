#pragma once
// The command line of hexvale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "platform/SimulatedMediation.h"

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    long frames = -1;  // -1: run until the window closes
    std::uint64_t seed = 0;
    bool seedGiven = false;
    bool skipTutorial = false;  // the board treats the tutorial as done
    // Idle pacing off: every frame is drawn and ambient motion never slows
    // (the idle pacing changes no logic; this is for comparing runs).
    bool drawEveryFrame = false;
    // --fill N: N tiles laid in a blob around the start tile once the board
    // has started (a fixed board for measuring, the same in the page).
    int fillTiles = 0;
    std::string dataDir;  // empty: the default data folder
    int width = 540;  // window size (--size WxH), also the headless screen
    int height = 960;
    std::string screenshot;  // PNG of the last frame, written after the run; empty: none
    int botPlacements = -1;  // --bot N: a bot plays up to N placements; -1: no bot
    std::string botModel = "player";  // --bot-model NAME: how the bot chooses its cells
    bool catalogue = false;  // --catalogue: print the remote values and bot models as JSON and exit
    BotPace botPace = BotPace::Player;  // --bot-pace: how long it looks before each choice
    platform::AdsMode ads = platform::AdsMode::Fill;  // how the advertisement network behaves
    std::string reportUrl;  // play-time report server; empty: no reports
    std::string reportKeyFile;  // file holding the report key; empty: $HEXVALE_REPORT_KEY
    std::string remoteConfig;  // file or http(s) URL; empty: remote_config.json in the data folder
    std::string record;  // --record FILE: write the run down for --replay
    std::string replay;  // --replay FILE: play a recorded run again, headless
    std::vector<std::string> args;  // the arguments as given (a record keeps them)
    std::string scene;  // --scene NAME: start there instead of the game; empty: the game
    // The device's preferred languages, best first: the page's (navigator.languages);
    // empty: the locale's (LC_ALL, LC_MESSAGES, LANG).
    std::vector<std::string> languages;
};

struct ParseResult {
    std::optional<Options> options;  // nothing on a usage error
    std::string error;
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* Usage();

}  // namespace app
