#pragma once
// The full-screen fade between levels: in, hold, out.
#include "engine/Component.h"

namespace brenvo_core {

class Fader : public engine::Component {
public:
    void FadeInOut();
    bool IsFading() const { return _isFading; }

    float fadeInDuration = 0.5f;
    float waitDuration = 0.2f;
    float fadeOutDuration = 0.5f;

private:
    bool _isFading = false;
};

}  // namespace brenvo_core
