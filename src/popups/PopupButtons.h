#pragma once
// The plain kinds of card button: with an image, with a price, a rewarded
// advertisement button, and the button that counts advertisements watched
// towards an unlock.
#include <string>

#include "engine/UiImage.h"
#include "engine/UiText.h"
#include "popups/PopupButtonBase.h"

namespace brenvo_core {

class DefaultPopupButton : public PopupButtonBase {
public:
    engine::Ref<engine::UiImage> image;
    // Shows or hides the image.
    void SetImage(bool status) {
        if (image) image->SetEnabled(status);
    }
};

class PricePopupButton : public PopupButtonBase {
public:
    engine::Ref<engine::UiText> priceTextField;
    engine::UiText* PriceTextField() const { return priceTextField.Get(); }
};

// Marks the buttons that play a rewarded advertisement.
class RewardedButtonBase : public PopupButtonBase {};

class UnlockRewardButton : public PopupButtonBase {
public:
    engine::Ref<engine::UiText> counterTextField;
    // "1/3": advertisements watched of those needed.
    void ChangeCounter(int currentCount, int maxCount) {
        if (counterTextField) counterTextField->text = std::to_string(currentCount) + "/" + std::to_string(maxCount);
    }
    virtual void OnLocked() {}
    virtual void OnUnlocked() {}
};

}  // namespace brenvo_core
