#pragma once
// The tile offer: a tile made to fit a cell that the tile in hand fits in no
// turn, shown by the board's offer camera inside the popup. Watching a
// rewarded video places it there at once; refresh rolls the sides that face
// no neighbour again; the close buttons leave the board as it was.
#include "board/TileManager.h"
#include "engine/Object.h"
#include "engine/UiButton.h"
#include "engine/UiImage.h"
#include "framework/PopupBase.h"

namespace game::board {

class TileOfferPopup : public brenvo_core::PopupBase {
public:
    static constexpr float RefreshLockSeconds = 0.5f;
    static constexpr const char* RewardName = "Tile Offer";

    // Editor values.
    engine::Ref<engine::UiImage> tileRawImage;  // the offer camera's picture lands here
    engine::Ref<engine::UiButton> rewardedButton;
    engine::Ref<engine::UiButton> extraCloseButton1;
    engine::Ref<engine::UiButton> extraCloseButton2;
    engine::Ref<engine::UiButton> refreshButton;

    engine::UiImage* TileRawImage() const { return tileRawImage.Get(); }
    // The board controller, taken from the registry when the popup is built.
    TileManager* CurrentTileManager() const { return _currentTileManager.Get(); }

    void BuildPopup() override;
    void OnPopupOpened() override;
    void OnCloseButtonClicked() override;
    // The offer camera has nothing to draw into once its picture is gone.
    void OnPopupClosed() override;
    void Update() override;

    // The close buttons: the board forgets the offer, then the popup closes.
    void ClosePopup();
    // Asks for the video on the board's behalf and closes at once; the
    // result reaches the board later through its reward object.
    void OnRewardedButtonClicked();
    void Refresh();

private:
    void RefreshRewardedButton();

    engine::Ref<TileManager> _currentTileManager;
    bool _done = false;  // closed or sent to the video: later taps do nothing
};

}  // namespace game::board
