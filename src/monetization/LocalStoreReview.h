#pragma once
// The store review client of builds without a store (desktop, tests): it
// hands out a ticket at once and, when launched, shows a small modal card
// with five stars over the game. A tap on a star or on "Not now" closes it
// and ends the flow. Nothing is sent anywhere; what happened is logged.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UiButton.h"
#include "monetization/StoreReview.h"

namespace sdk {

// The card on its own canvas above everything else; its shade takes every
// touch, so the board cannot be played behind it.
class ReviewCard : public engine::Component {
public:
    static constexpr int kSortOrder = 1000;
    engine::Ref<engine::UiButton> dismissButton;
    std::vector<engine::Ref<engine::UiButton>> starButtons;  // one to five stars
    std::function<void()> onClosed;

    // Builds the card under a new canvas in the active scene.
    static ReviewCard& Show(std::function<void()> onClosed);
    // stars: 1..5, or 0 for "Not now".
    void Close(int stars);

private:
    bool _closed = false;
};

class LocalStoreReviewClient : public IStoreReviewClient {
public:
    void RequestReviewFlow(std::function<void(int errorCode, std::optional<ReviewInfo> info)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;
};

}  // namespace sdk
