/*
 * Works out countdowns from the engine's game time and formats them as text.
 */
#include "popups/TimeHelper.h"

#include <climits>

#include "engine/Engine.h"

namespace game {

int TimeHelper::GetRemainingDuration(int targetDuration, int startTime) {
    const int now = static_cast<int>(engine::Engine::Current().Time().GameTime());
    // Summed in long long, as two large ints could overflow. Duration 40, start 100, now 115
    // leaves 25.
    const long long remaining = static_cast<long long>(targetDuration) + startTime - now;
    if (remaining < 0) return 0;
    return remaining > INT_MAX ? INT_MAX : static_cast<int>(remaining);
}

std::string TimeHelper::ConvertSecondsToTimerString(int targetSeconds) {
    // A countdown that overran would otherwise read "0:-3".
    if (targetSeconds < 0) targetSeconds = 0;
    const int seconds = targetSeconds % 60;
    // Minutes are not split into hours: 3725 gives "62:05".
    return std::to_string(targetSeconds / 60) + ":" + (seconds <= 9 ? "0" : "") + std::to_string(seconds);
}

}  // namespace game
