#include "monetization/AndroidReviewer.h"

#include "engine/Log.h"
#include "monetization/AdsManager.h"

namespace game {

void AndroidReviewer::PlayReview() {
    _reviewManager = _clientFactory ? _clientFactory() : nullptr;
    if (!_reviewManager) {
        engine::Log::Info("store review: no review client on this platform");
        return;
    }
    StartRoutine(ReviewRoutine());
}

engine::Routine AndroidReviewer::ReviewRoutine() {
    // Shared with the client's callbacks, which may outlive this routine.
    struct Flow {
        bool requested = false;
        int error = 0;
        std::optional<sdk::ReviewInfo> info;
        bool launched = false;
    };
    auto flow = std::make_shared<Flow>();
    _reviewManager->RequestReviewFlow([flow](int error, std::optional<sdk::ReviewInfo> info) {
        flow->error = error;
        flow->info = std::move(info);
        flow->requested = true;
    });
    // The waits hold a plain pointer: the routine's own `flow` keeps it alive
    // while they are asked, and a capture with a destructor inside co_await
    // is not safe with every compiler.
    const Flow* f = flow.get();
    co_await engine::WaitUntil{[f] { return f->requested; }};
    if (flow->error != 0 || !flow->info) co_return;  // the store said no: nothing else happens
    _playReviewInfo = flow->info;
    // Never over an advertisement: the card waits until it has closed.
    const auto noAdShowing = [] {
        const AdsManager* ads = AdsManager::Instance();
        return !ads || !ads->IsAdShowing();
    };
    if (!noAdShowing()) co_await engine::WaitUntil{noAdShowing};
    if (!_reviewManager) co_return;
    _reviewManager->LaunchReviewFlow(*_playReviewInfo, [flow] { flow->launched = true; });
    co_await engine::WaitUntil{[f] { return f->launched; }};
    _playReviewInfo.reset();
}

}  // namespace game
