#pragma once
// What a rewarded advertisement is played for: the advertisement manager
// tells it whether the video was watched to the end, failed or was skipped.
#include <string>

namespace game {

class IAdReward {
public:
    virtual ~IAdReward() = default;
    virtual void OnReward() = 0;
    virtual void OnRewardFailed() = 0;
    virtual void OnRewardSkipped() = 0;
    virtual std::string GetRewardName() const = 0;
    virtual float GetRewardAmount() const = 0;
};

}  // namespace game
