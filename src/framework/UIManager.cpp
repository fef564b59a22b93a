#include "framework/UIManager.h"

namespace game {

// A second flash while one is showing starts its second again.
void UIManager::OpenRedImage() {
    _redImageOpen = true;
    CancelInvoke("CloseRedImage");
    Invoke("CloseRedImage", FlashSeconds, [this] { _redImageOpen = false; });
}

void UIManager::OpenGreenImage() {
    _greenImageOpen = true;
    CancelInvoke("CloseGreenImage");
    Invoke("CloseGreenImage", FlashSeconds, [this] { _greenImageOpen = false; });
}

}  // namespace game
