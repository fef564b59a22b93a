// The store review prompt in the real game scene: when it comes, that it
// comes once per save, the review flow over a scripted store, and the local
// store's rating card as a player meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MonetizationFixture.h"
#include "board/LocalDiskSaveManager.h"
#include "content/Scenes.h"
#include "engine/Canvas.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "board/GameManager.h"
#include "framework/Singleton.h"
#include "monetization/AdsManager.h"
#include "monetization/AndroidReviewer.h"
#include "monetization/LocalStoreReview.h"

namespace monetizationtest {
namespace {

using brenvo_core::PublisherEvents;
using game::AndroidReviewer;

// A store whose answers the test gives, one call at a time.
class ScriptedStore : public sdk::IStoreReviewClient {
public:
    struct Calls {
        int requests = 0;
        std::vector<std::string> launched;
        std::function<void(int, std::optional<sdk::ReviewInfo>)> pendingRequest;
        std::function<void()> pendingLaunch;
    };
    explicit ScriptedStore(std::shared_ptr<Calls> calls) : _calls(std::move(calls)) {}
    void RequestReviewFlow(std::function<void(int, std::optional<sdk::ReviewInfo>)> done) override {
        ++_calls->requests;
        _calls->pendingRequest = std::move(done);
    }
    void LaunchReviewFlow(const sdk::ReviewInfo& info, std::function<void()> done) override {
        _calls->launched.push_back(info.ticket);
        _calls->pendingLaunch = std::move(done);
    }

private:
    std::shared_ptr<Calls> _calls;
};

class StoreReview : public MonetizationFixture {
protected:
    StoreReview() {
        brenvo_core::Singleton::RemoveAll();
        PublisherEvents::UseBackend(analytics);
        AndroidReviewer::UseClientFactory([calls = store] { return std::make_unique<ScriptedStore>(calls); });
        content::RegisterScenes(engine.Scenes());
        engine.Scenes().LoadScene(content::kGameScene);
        Frame();
    }
    ~StoreReview() override {
        AndroidReviewer::UseClientFactory(nullptr);
        AndroidReviewer::_reviewManager.reset();
        AndroidReviewer::_playReviewInfo.reset();
        brenvo_core::Singleton::RemoveAll();
    }
    void Frame() { engine.RunFrame(1.0f / 60); }
    game::GameManager& gm() { return *brenvo_core::Singleton::Get<game::GameManager>(); }
    int RateUsEvents() const {
        return static_cast<int>(std::count_if(analytics->calls.begin(), analytics->calls.end(), [](const std::string& c) {
            return c.rfind("event rate_us", 0) == 0;
        }));
    }
    bool SavedFlag() {
        const auto text = engine::FileSystem::ReadAllText(engine::DataFolder::File("SaveFile.brenvo"));
        const auto saved = text ? game::LocalDiskSaveManager::FromFileText(*text) : std::nullopt;
        return saved && saved->ratingPopupShown;
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ScriptedStore::Calls> store = std::make_shared<ScriptedStore::Calls>();
};

TEST_F(StoreReview, FourthLevelAsksOncePerSaveAndTheFlagIsWrittenAtOnce) {
    for (int level = 1; level <= 3; ++level) PublisherEvents::LevelCompleted(level);
    EXPECT_EQ(RateUsEvents(), 0);
    EXPECT_EQ(store->requests, 0);
    EXPECT_FALSE(SavedFlag());

    PublisherEvents::LevelCompleted(4);
    EXPECT_EQ(RateUsEvents(), 1);
    EXPECT_EQ(store->requests, 1);
    EXPECT_TRUE(gm().ActiveSaveData().ratingPopupShown);
    EXPECT_TRUE(SavedFlag());  // before the store has answered
    EXPECT_EQ(scene().FindObjectsOfType<AndroidReviewer>().size(), 1u);

    PublisherEvents::LevelCompleted(5);
    PublisherEvents::LevelCompleted(4);
    EXPECT_EQ(RateUsEvents(), 1);
    EXPECT_EQ(store->requests, 1);

    // A new save (the board reset) asks again at its own fourth level.
    gm().ActiveSaveData().ResetValues();
    PublisherEvents::LevelCompleted(4);
    EXPECT_EQ(RateUsEvents(), 2);
    EXPECT_EQ(store->requests, 2);
}

TEST_F(StoreReview, LevelPastTheMarkAsksWhenThisSaveHasNotYet) {
    PublisherEvents::LevelCompleted(7);  // e.g. the mark was raised remotely meanwhile
    EXPECT_EQ(RateUsEvents(), 1);
    PublisherEvents::LevelCompleted(8);
    EXPECT_EQ(RateUsEvents(), 1);
}

TEST_F(StoreReview, TicketIsLaunchedAndClearedWhenTheStoreIsDone) {
    PublisherEvents::RateUs();
    ASSERT_TRUE(store->pendingRequest);
    Frame();
    EXPECT_TRUE(store->launched.empty());  // still waiting for the store
    store->pendingRequest(0, sdk::ReviewInfo{"ticket-1"});
    Frame();
    EXPECT_EQ(store->launched, (std::vector<std::string>{"ticket-1"}));
    ASSERT_TRUE(AndroidReviewer::_playReviewInfo);
    EXPECT_EQ(AndroidReviewer::_playReviewInfo->ticket, "ticket-1");
    store->pendingLaunch();
    Frame();
    EXPECT_FALSE(AndroidReviewer::_playReviewInfo);
    EXPECT_EQ(scene().FindObjectsOfType<AndroidReviewer>().size(), 1u);  // the object stays
}

// Never one over the other: a card that comes while an advertisement shows waits until it has closed.
TEST_F(StoreReview, TheCardWaitsForAnAdvertisementToClose) {
    game::AdsManager* ads = game::AdsManager::Instance();
    ASSERT_TRUE(ads);
    ads->OnInterstitialAdOpenedEvent();
    PublisherEvents::RateUs();
    store->pendingRequest(0, sdk::ReviewInfo{"ticket-1"});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(store->launched.empty());
    ads->OnInterstitialAdClosedEvent();
    Frame();
    EXPECT_EQ(store->launched, (std::vector<std::string>{"ticket-1"}));
}

TEST_F(StoreReview, RefusedRequestEndsTheFlowAndIsNotRetried) {
    PublisherEvents::RateUs(&gm());
    store->pendingRequest(-2, std::nullopt);
    Frame();
    Frame();
    EXPECT_TRUE(store->launched.empty());
    EXPECT_FALSE(AndroidReviewer::_playReviewInfo);
    PublisherEvents::RateUs(&gm());
    EXPECT_EQ(store->requests, 1);
    EXPECT_TRUE(SavedFlag());
}

TEST_F(StoreReview, WithoutAGameManagerNothingHappens) {
    PublisherEvents::RateUs(nullptr);
    EXPECT_EQ(RateUsEvents(), 0);
    EXPECT_EQ(store->requests, 0);
}

// The desktop store: a modal card that a touch on "Not now" or on a star closes.
TEST_F(StoreReview, LocalStoreShowsAModalCardThatATouchCloses) {
    AndroidReviewer::UseClientFactory([] { return std::make_unique<sdk::LocalStoreReviewClient>(); });
    for (int stars : {0, 4}) {
        log.Clear();
        gm().ActiveSaveData().ratingPopupShown = false;
        PublisherEvents::RateUs();
        Frame();
        auto* card = engine::FindObjectOfType<sdk::ReviewCard>();
        ASSERT_TRUE(card);
        ASSERT_EQ(card->starButtons.size(), 5u);
        // The shade covers the whole screen: the board gets no touch meanwhile.
        const engine::Vec2 onTheBoard(engine.GetScreen().width * 0.5f, engine.GetScreen().height * 0.5f);
        EXPECT_TRUE(engine::Canvas::IsPointerOverUI(onTheBoard));
        const engine::UiButton* button = stars ? card->starButtons[stars - 1].Get() : card->dismissButton.Get();
        const engine::Vec2 at = button->gameObject().GetComponent<engine::UiElement>()->ScreenRect().Center();
        engine.Input().Submit({0, engine::FingerPhase::Began, at});
        engine.Input().Submit({0, engine::FingerPhase::Ended, at});
        Frame();
        Frame();
        EXPECT_FALSE(engine::FindObjectOfType<sdk::ReviewCard>()) << stars;
        EXPECT_FALSE(engine::Canvas::IsPointerOverUI(onTheBoard));
        EXPECT_FALSE(AndroidReviewer::_playReviewInfo);  // the flow ended
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, stars ? "gave 4 of 5 stars" : "without rating")) << stars;
    }
}

}  // namespace
}  // namespace monetizationtest
