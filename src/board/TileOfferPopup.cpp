/*
 * Wires the offer's buttons, gives the board's camera a picture to draw into, and sends the
 * player's answer back to the board. BuildPopup has to run first, since it fetches the board that
 * the other methods use. Opening clears _done and the first close or reward tap sets it, so one
 * opening yields one answer. A close tells the board directly, while the reward tap passes the
 * answer to a reward object and closes the popup before the result is known.
 */
#include "board/TileOfferPopup.h"

#include <memory>

#include "board/TileManagerAdReward.h"
#include "framework/Singleton.h"
#include "monetization/AdsManager.h"

namespace game::board {
namespace {

void OnClick(const engine::Ref<engine::UiButton>& button, std::function<void()> action) {
    if (engine::UiButton* b = button.Get())
        b->onClick.Add([action = std::move(action)](const void*, const engine::EventArgs&) { action(); });
}

}  // namespace

void TileOfferPopup::BuildPopup() {
    brenvo_core::PopupBase::BuildPopup();
    _currentTileManager = brenvo_core::Singleton::Get<TileManager>();
    OnClick(extraCloseButton1, [this] { ClosePopup(); });
    OnClick(extraCloseButton2, [this] { ClosePopup(); });
    OnClick(rewardedButton, [this] { OnRewardedButtonClicked(); });
    OnClick(refreshButton, [this] { Refresh(); });
}

void TileOfferPopup::OnPopupOpened() {
    _done = false;
    if (refreshButton) refreshButton->interactable = true;
    RefreshRewardedButton();
    brenvo_core::PopupBase::OnPopupOpened();
    if (TileManager* board = CurrentTileManager()) {
        // The picture is set before SetPopUpTile, which switches the camera on.
        if (engine::Camera* camera = board->rwCamera.Get()) camera->targetImage = tileRawImage;
        board->SetPopUpTile();
    }
}

void TileOfferPopup::OnCloseButtonClicked() { ClosePopup(); }

void TileOfferPopup::OnPopupClosed() {
    // After a close the board has already switched the camera off; after a reward tap only this
    // does. A camera that draws into another image is left alone.
    if (TileManager* board = CurrentTileManager())
        if (engine::Camera* camera = board->rwCamera.Get(); camera && camera->targetImage == tileRawImage)
            camera->gameObject().SetActive(false);
    brenvo_core::PopupBase::OnPopupClosed();
}

void TileOfferPopup::Update() { RefreshRewardedButton(); }

void TileOfferPopup::RefreshRewardedButton() {
    // Greyed while no video could play: the offer cannot be taken then.
    if (engine::UiButton* button = rewardedButton.Get()) {
        AdsManager* ads = AdsManager::Instance();
        button->interactable = ads && ads->IsRewardedVideoAvailable();
    }
}

void TileOfferPopup::ClosePopup() {
    if (_done) return;
    _done = true;
    if (TileManager* board = CurrentTileManager()) board->ClosePopUpTile();
    OnPopupClosed();
}

void TileOfferPopup::OnRewardedButtonClicked() {
    if (_done) return;
    _done = true;
    TileManager* board = CurrentTileManager();
    // The board is not told to close: CompletePopUpTile later copies the preview tile, so it must
    // outlive the popup.
    if (AdsManager* ads = AdsManager::Instance(); ads && board)
        ads->PlayRewardedAd(std::make_shared<TileManagerAdReward>(*board, RewardName));
    OnPopupClosed();
}

void TileOfferPopup::Refresh() {
    if (_done || !refreshButton || !refreshButton->interactable) return;
    if (TileManager* board = CurrentTileManager()) board->Refresh();
    refreshButton->interactable = false;
    // The lock of 0.5 s covers the whole swap: the board shrinks the old preview for 0.25 s, then
    // grows the new one for 0.25 s.
    Invoke("UnlockRefresh", RefreshLockSeconds, [this] {
        if (refreshButton) refreshButton->interactable = true;
    });
}

}  // namespace game::board
