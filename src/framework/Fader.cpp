#include "framework/Fader.h"

namespace brenvo_core {

// No fader image yet: the fade is timed like the real one so level changes
// happen at the same moment.
void Fader::FadeInOut() {
    if (_isFading) return;
    _isFading = true;
    Invoke("FadeInOut", fadeInDuration + waitDuration + fadeOutDuration, [this] { _isFading = false; });
}

}  // namespace brenvo_core
