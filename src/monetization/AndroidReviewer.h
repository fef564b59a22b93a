#pragma once
// Runs the store's in-app review flow once: asks the store for a review
// ticket and, when it gives one, launches the flow with it. Created on its
// own scene object by PublisherEvents::RateUs; the object stays afterwards.
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "monetization/StoreReview.h"

namespace game {

class AndroidReviewer : public engine::Component {
public:
    static inline std::unique_ptr<sdk::IStoreReviewClient> _reviewManager;
    static inline std::optional<sdk::ReviewInfo> _playReviewInfo;

    // The platform's client maker; without one no flow starts.
    static void UseClientFactory(sdk::StoreReviewClientFactory factory) { _clientFactory = std::move(factory); }

    void PlayReview();

private:
    engine::Routine ReviewRoutine();

    static inline sdk::StoreReviewClientFactory _clientFactory;
};

}  // namespace game
