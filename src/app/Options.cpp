/*
 * Turns the command line into an Options value, or into one error message when a word cannot be
 * understood. ParseOptions walks the words once from left to right; an option that needs a value
 * takes the word after it, and the number and size helpers check what it says. Parsing stops at
 * the first error and then hands back no options at all, so a caller must test the optional before
 * reading it. The desktop program and the browser page both come through here, the page with words
 * built from its query.
 */
#include "app/Options.h"

#include "app/BotPlayerModel.h"

#include <charconv>
#include <cstring>
#include <string>

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T. std::from_chars skips no spaces and
// takes no leading plus, and it refuses a minus sign for unsigned types, so "-5" fails for the
// seed without a check of its own. On "12x" it stops at the x, ptr differs from end and the result
// is false, although out already holds 12: do not use out after a false.
template <typename T>
bool ParseNumber(const char* text, T& out) {
    if (!text || !*text) return false;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

// "540x960": both sides within what a window can usefully be.
bool ParseSize(const char* text, int& width, int& height) {
    // The first x splits the text, so "540x960x2" leaves "960x2" as the height, which ParseNumber
    // refuses.
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    // ParseNumber reads up to a terminating null, so the left half needs a copy of its own; the
    // right half already ends where the argument does.
    const std::string w(text, x);
    // Parsed into locals first, so that a refused size leaves the caller's width and height as
    // they were.
    int parsedWidth = 0, parsedHeight = 0;
    if (!ParseNumber(w.c_str(), parsedWidth) || !ParseNumber(x + 1, parsedHeight)) return false;
    if (parsedWidth < 120 || parsedHeight < 120 || parsedWidth > 8192 || parsedHeight > 8192) return false;
    width = parsedWidth;
    height = parsedHeight;
    return true;
}

}  // namespace

// Written by hand and not derived from ParseOptions: a new option, a changed default or a changed
// limit has to be entered in both places.
const char* Usage() {
    return "usage: hexvale [options]\n"
           "  --help             show this help and exit\n"
           "  --headless         run without a window; frames advance a fixed 1/60 s\n"
           "  --frames N         run N frames, then lose focus, quit and exit\n"
           "  --seed N           seed every random draw (default: from the clock)\n"
           "  --skip-tutorial    start on the full board, as if the tutorial were done\n"
           "  --draw-every-frame draw every frame, and keep the cars and glows moving when\n"
           "                     nobody touches the game (by default a still picture is not\n"
           "                     drawn again, and they slow down, then stop, until a touch)\n"
           "  --fill N           lay N tiles (up to 20000) around the start tile once the\n"
           "                     board has started: a fixed board for measuring\n"
           "  --size WxH         window size in pixels (default 540x960, portrait)\n"
           "  --screenshot FILE  after the run, write the last frame as a PNG\n"
           "                     (with --headless it renders offscreen, without a display)\n"
           "  --data-dir DIR     keep the save, preferences and logs in DIR\n"
           "                     (default: $XDG_DATA_HOME/hexvale or ~/.local/share/hexvale)\n"
           "  --bot N            a bot plays up to N placements through the touch input; a second\n"
           "                     later the run ends (it stops early when no tile is left)\n"
           "  --bot-model NAME   how the bot chooses: player (default: the most matched edges),\n"
           "                     strong (quests first, then matches and a compact board) or\n"
           "                     weak (any cell and turn that fit)\n"
           "  --catalogue        print the remote values (key, type, default, range) and the bot\n"
           "                     models as JSON, then exit\n"
           "  --bot-pace PACE    player (default: it looks 1.5 to 3.5 s before each choice)\n"
           "                     fast (it chooses at once: for tests and measurements)\n"
           "                     or slow (4.5 to 10.5 s, as someone new to the game)\n"
           "  --ads MODE         how the advertisement network behaves: fill (default: every\n"
           "                     request loads and plays), nofill (nothing is ever available),\n"
           "                     fail (rewarded videos fail to play), slow (loads take seconds)\n"
           "  --remote-config SOURCE  read remote values from a JSON file or an http(s) URL\n"
           "                     (default: remote_config.json in the data folder, if any)\n"
           "  --report-url URL   send the play-time report to this http(s) server (default: none)\n"
           "  --report-key-file FILE  read the report's key from FILE\n"
           "                     (default: the environment variable HEXVALE_REPORT_KEY)\n"
           "  --record FILE      write the run down (seed, options, starting files, every touch)\n"
           "  --replay FILE      play a recorded run again, headless, ending with the same files\n"
           "                     (in --data-dir, whose files it replaces, or a new temporary folder)\n"
           "  --scene NAME       start in another scene instead of the game:\n"
           "                     Shop_Showcase  the shop framework's showcase (upgrades, offers,\n"
           "                                    tabs, claim popup, zones, coins)\n";
}

ParseResult ParseOptions(int argc, const char* const* argv) {
    Options o;
    // Copied in a pass of its own because the loop below steps over the values it consumes; the
    // copy keeps each word, values included, in the order given.
    for (int i = 1; i < argc; ++i) o.args.emplace_back(argv[i]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves the loop on to the next word and returns it, or null when the option was the last
        // word. It takes the word whatever it looks like: in "--frames --headless" the value is
        // "--headless", which then fails as a number.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            const char* v = value();
            // Negative counts are refused because -1, the default, already means running until the
            // window closes.
            if (!v || !ParseNumber(v, o.frames) || o.frames < 0) return {std::nullopt, "--frames needs a count of 0 or more"};
        } else if (arg == "--seed") {
            const char* v = value();
            if (!v || !ParseNumber(v, o.seed)) return {std::nullopt, "--seed needs a whole number of 0 or more"};
            // Zero is a valid seed, so the value alone cannot tell whether one was given; the
            // browser start reads this flag before it draws a seed.
            o.seedGiven = true;
        } else if (arg == "--record" || arg == "--replay") {
            const char* v = value();
            if (!v || !*v) return {std::nullopt, arg + " needs a file"};
            (arg == "--record" ? o.record : o.replay) = v;
        } else if (arg == "--skip-tutorial") {
            o.skipTutorial = true;
        } else if (arg == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (arg == "--fill") {
            const char* v = value();
            // The order of the tests matters: the value must exist before it is parsed, and the
            // range is read only after parsing succeeded.
            if (!v || !ParseNumber(v, o.fillTiles) || o.fillTiles < 0 || o.fillTiles > 20000)
                return {std::nullopt, "--fill needs a count of tiles from 0 to 20000"};
        } else if (arg == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return {std::nullopt, "--data-dir needs a folder"};
            o.dataDir = v;
        } else if (arg == "--size") {
            const char* v = value();
            if (!v || !ParseSize(v, o.width, o.height))
                return {std::nullopt, "--size needs WIDTHxHEIGHT in pixels, each from 120 to 8192 (e.g. 540x960)"};
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return {std::nullopt, "--screenshot needs a PNG file to write"};
            o.screenshot = v;
        } else if (arg == "--bot") {
            const char* v = value();
            // Zero is allowed and differs from the default: -1 means no bot, while 0 makes a bot
            // with no placements to play.
            if (!v || !ParseNumber(v, o.botPlacements) || o.botPlacements < 0)
                return {std::nullopt, "--bot needs a count of 0 or more placements"};
        } else if (arg == "--bot-model") {
            const char* v = value();
            // The name is only tested here; Options keeps the text, not the parsed model.
            if (!v || !ParseBotModel(v)) return {std::nullopt, "--bot-model needs player, strong or weak"};
            o.botModel = v;
        } else if (arg == "--catalogue") {
            o.catalogue = true;
        } else if (arg == "--bot-pace") {
            const char* v = value();
            // The parser is called only when there is a value, so a missing word and an unknown
            // one end in the same message.
            const auto pace = v ? ParseBotPace(v) : std::nullopt;
            if (!pace) return {std::nullopt, "--bot-pace needs player, fast or slow"};
            o.botPace = *pace;
        } else if (arg == "--ads") {
            const char* v = value();
            const auto mode = v ? platform::ParseAdsMode(v) : std::nullopt;
            if (!mode) return {std::nullopt, "--ads needs fill, nofill, fail or slow"};
            o.ads = *mode;
        } else if (arg == "--remote-config") {
            const char* v = value();
            // A path or URL is kept as written; only a missing or empty one is refused here.
            if (!v || !*v) return {std::nullopt, "--remote-config needs a file or an http(s) URL"};
            o.remoteConfig = v;
        } else if (arg == "--report-url") {
            const char* v = value();
            if (!v || !*v) return {std::nullopt, "--report-url needs an http(s) address"};
            o.reportUrl = v;
        } else if (arg == "--scene") {
            const char* v = value();
            // Whether such a scene exists is known only after the scenes are registered, so
            // StartGame checks the name and reports an unknown one.
            if (!v || !*v) return {std::nullopt, "--scene needs a scene name (see --help)"};
            o.scene = v;
        } else if (arg == "--report-key-file") {
            const char* v = value();
            if (!v || !*v) return {std::nullopt, "--report-key-file needs a file"};
            o.reportKeyFile = v;
        } else {
            return {std::nullopt, "unknown option " + arg};
        }
    }
    // An option given twice keeps its last value, since each branch simply overwrites the field.
    return {o, ""};
}

}  // namespace app
