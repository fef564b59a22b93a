#pragma once
// The framework's level events for a game that reports its own level start,
// failure and success. Hexvale is one endless level and raises none of them;
// a game that has levels derives from this and fires them.
#include "engine/Event.h"
#include "framework/GameEventArgs.h"

namespace brenvo_core {

class BrenvoGameBaseEvents {
public:
    virtual ~BrenvoGameBaseEvents() = default;

    engine::Event<LevelStartedEventArgs> OnLevelStarted;
    engine::Event<LevelFailEventArgs> OnLevelFail;
    engine::Event<LevelSuccessEventArgs> OnLevelSuccess;

    void FireOnLevelStarted(const void* sender, const LevelStartedEventArgs& args) { Fire(OnLevelStarted, sender, args); }
    void FireOnLevelFail(const void* sender, const LevelFailEventArgs& args) { Fire(OnLevelFail, sender, args); }
    void FireOnLevelSuccess(const void* sender, const LevelSuccessEventArgs& args) { Fire(OnLevelSuccess, sender, args); }

protected:
    BrenvoGameBaseEvents() = default;

private:
    template <typename Args> static void Fire(engine::Event<Args>& event, const void* sender, const Args& args) {
        if (!event.Empty()) event.Raise(sender, args);
    }
};

}  // namespace brenvo_core
