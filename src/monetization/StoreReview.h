#pragma once
// The store's in-app review client, as the game sees it. A request for a
// review flow completes later with an error code (0: none) and, on success, a
// review ticket; launching the flow with the ticket completes later once the
// store is done (whether it showed its dialog is the store's business).
// Completions arrive on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

struct ReviewInfo {
    std::string ticket;
};

class IStoreReviewClient {
public:
    virtual ~IStoreReviewClient() = default;
    virtual void RequestReviewFlow(std::function<void(int errorCode, std::optional<ReviewInfo> info)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;
};

// Makes a new client; the app installs the one of its platform.
using StoreReviewClientFactory = std::function<std::unique_ptr<IStoreReviewClient>()>;

}  // namespace sdk
