#include "framework/AudioManager.h"

namespace brenvo_core {

// No clip tables yet: the request is announced and nothing plays.
void AudioManager::PlaySfxAudio(const std::string& /*clipName*/) { OnSfxAudioClipStarted.Raise(this); }

}  // namespace brenvo_core
