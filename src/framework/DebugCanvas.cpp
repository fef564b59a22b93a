/*
 * Hides the timer label at initialization, if one is assigned.
 */
#include "framework/DebugCanvas.h"

#include "engine/GameObject.h"

namespace brenvo_core {

void DebugCanvas::Initialize() {
    if (timerText) timerText->gameObject().SetActive(false);
}

}  // namespace brenvo_core
