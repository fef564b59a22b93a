#pragma once
// Countdown arithmetic and the minutes:seconds text of timed popups.
#include <string>

namespace game {

class TimeHelper {
public:
    // Whole seconds left of a countdown of targetDuration seconds that began
    // at startTime (whole seconds of game time); never below 0.
    static int GetRemainingDuration(int targetDuration, int startTime);
    // 65 -> "1:05", 600 -> "10:00", 5 -> "0:05". A negative count reads as 0:00.
    static std::string ConvertSecondsToTimerString(int targetSeconds);
};

}  // namespace game
