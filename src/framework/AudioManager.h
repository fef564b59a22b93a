#pragma once
// Plays the game's sound effects, sound track and interface sounds by clip name.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "framework/IInitializable.h"

namespace brenvo_core {

class AudioManager : public engine::Component, public IInitializable {
public:
    void Initialize() override {}

    bool DisableAudio() const { return _disableAudio; }
    void SetDisableAudio(bool disable) { _disableAudio = disable; }

    void PlaySfxAudio(const std::string& clipName);

    engine::Event<> OnSfxAudioClipStarted;
    engine::Event<> OnSoundTrackAudioClipStarted;
    engine::Event<> OnUIAudioClipStarted;

private:
    bool _disableAudio = false;
};

}  // namespace brenvo_core
