#pragma once
// The page around the canvas: its messages to the player, the query string,
// and the tab's visibility. The page's own script (index.html) draws the
// messages; the game only says what to show.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class WebPage {
public:
    // A line over the game that the player can close (shown once per text).
    static void ShowNotice(const std::string& text);
    // The one message shown instead of the game when it cannot run.
    static void ShowFatal(const std::string& text);
    // The query string as command-line words: "?seed=7&skip-tutorial" gives
    // {"--seed", "7", "--skip-tutorial"}.
    static std::vector<std::string> QueryArguments();
    // The browser's preferred languages, best first (navigator.languages).
    static std::vector<std::string> PreferredLanguages();
    // Called with false when the tab is hidden or the page goes away, with
    // true when it is shown again.
    static void OnVisibilityChange(std::function<void(bool visible)> listener);
    // Notes the time since the page began loading in window[name] and in the
    // console: "hexvaleFirstFrameMs" (the first frame drawn), "hexvaleReadyMs"
    // (the board drawn and taking fingers).
    static void Mark(const char* name);
};

}  // namespace platform
