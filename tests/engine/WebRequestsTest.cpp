// Web requests hand their answers to callbacks on the main thread, at Pump.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/WebRequests.h"

using namespace engine;

namespace {

// Keeps the requests it is sent; the test answers them, from another thread
// when it wants to.
class FakeBackend : public IWebBackend {
public:
    // Only stores the request and its callback, so a request stays pending until a test calls
    // AnswerAll. The lock is needed because the answering thread reads the same lists.
    void Send(const WebRequest& request, std::function<void(WebResponse)> done) override {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(request);
        pending.push_back(std::move(done));
    }
    void AnswerAll(long status, const std::string& body) {
        std::vector<std::function<void(WebResponse)>> answering;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The callbacks are moved out under the lock and run after it is released. The mutex
            // is not recursive, so a callback that sent another request would otherwise lock up in
            // Send. The swap also means each callback is answered once.
            answering.swap(pending);
        }
        for (auto& done : answering) {
            WebResponse r;
            r.status = status;
            // Success is 200 to 299, so the 201 and 204 used below both count as ok.
            r.ok = status >= 200 && status < 300;
            r.body = body;
            done(r);
        }
    }
    std::mutex mutex;
    std::vector<WebRequest> requests;
    std::vector<std::function<void(WebResponse)>> pending;
};

class Web : public enginetest::EngineFixture {
protected:
    // The backend member is initialised before this body runs, so SetBackend gets a real object.
    Web() { engine.Web().SetBackend(backend); }
    std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
};

TEST_F(Web, AnswersReachTheirCallbacksOnlyAtPumpOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> bodies;
    bool onMainThread = true;
    WebRequest request;
    request.method = "POST";
    request.url = "http://127.0.0.1:9/api/installations/player_play_time";
    request.body = "{\"time\":5}";
    engine.Web().Send(request, [&](const WebResponse& r) {
        // The &= keeps a false from any delivery, so a later good one cannot hide it.
        onMainThread &= std::this_thread::get_id() == mainThread;
        bodies.push_back(r.body);
    });
    EXPECT_EQ(engine.Web().Pending(), 1u);
    std::thread answerer([&] { backend->AnswerAll(200, "ok"); });
    // Joining first makes the check below certain: the answer has already been given, and bodies
    // is empty only because no frame has run since.
    answerer.join();
    EXPECT_TRUE(bodies.empty());  // answered, but not handed over yet
    Frame();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], "ok");
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(engine.Web().Pending(), 0u);
    EXPECT_EQ(backend->requests[0].body, "{\"time\":5}");
}

TEST_F(Web, ThrowingCallbackDoesNotLoseTheOtherAnswers) {
    int delivered = 0;
    // The throwing callback is sent first, so its error would cost the second one its answer if it
    // escaped the delivery loop.
    engine.Web().Send(WebRequest{}, [](const WebResponse&) { throw std::runtime_error("bad answer"); });
    engine.Web().Send(WebRequest{}, [&](const WebResponse&) { ++delivered; });
    backend->AnswerAll(200, "");
    Frame();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(engine.Web().Pending(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad answer"));
}

TEST_F(Web, EveryRequestGetsABoundedTimeLimit) {
    // Zero, negative and too large values all become the maximum, while 2.5 is within the limit
    // and passes through unchanged.
    for (float asked : {0.0f, -1.0f, 500.0f, 2.5f}) {
        WebRequest r;
        r.url = "http://127.0.0.1:9/";
        r.timeoutSeconds = asked;
        engine.Web().Send(r, nullptr);
    }
    ASSERT_EQ(backend->requests.size(), 4u);
    EXPECT_FLOAT_EQ(backend->requests[0].timeoutSeconds, WebRequest::kMaxTimeoutSeconds);
    EXPECT_FLOAT_EQ(backend->requests[1].timeoutSeconds, WebRequest::kMaxTimeoutSeconds);
    EXPECT_FLOAT_EQ(backend->requests[2].timeoutSeconds, WebRequest::kMaxTimeoutSeconds);
    EXPECT_FLOAT_EQ(backend->requests[3].timeoutSeconds, 2.5f);
    backend->AnswerAll(204, "");
    Frame();  // answers with no callback are dropped quietly
    EXPECT_EQ(engine.Web().Pending(), 0u);
}

TEST_F(Web, WithoutABackendTheRequestFailsAtTheNextPump) {
    // Replaces the backend that the fixture's constructor installed.
    engine.Web().SetBackend(nullptr);
    std::vector<WebResponse> answers;
    engine.Web().Send(WebRequest{}, [&](const WebResponse& r) { answers.push_back(r); });
    // Even an immediate failure is not reported from inside Send; the callback waits for the
    // frame.
    EXPECT_TRUE(answers.empty());
    Frame();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[0].error, "no network backend");
}

TEST_F(Web, SendAndWaitReturnsTheAnswer) {
    // SendAndWait blocks this thread, so another one has to answer. It polls until the request has
    // arrived, because AnswerAll on an empty list does nothing and would leave the later request
    // unanswered.
    std::thread answerer([&] {
        for (;;) {
            {
                // The inner block frees the mutex before the yield, so Send can get in, and before
                // AnswerAll, which locks it again.
                std::lock_guard<std::mutex> lock(backend->mutex);
                if (!backend->pending.empty()) break;
            }
            std::this_thread::yield();
        }
        backend->AnswerAll(201, "made");
    });
    const WebResponse r = engine.Web().SendAndWait(WebRequest{});
    answerer.join();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, "made");
}

TEST_F(Web, AnswerArrivingAfterTheEngineIsGoneIsDropped) {
    auto keeper = backend;  // outlives the engine's request list
    {
        WebRequests web;
        web.SetBackend(keeper);
        bool called = false;
        // The callback refers to a local of this block, so running it after the block ends would
        // write to a dead variable as well.
        web.Send(WebRequest{}, [&](const WebResponse&) { called = true; });
        EXPECT_FALSE(called);
    }
    keeper->AnswerAll(200, "late");  // must not touch the freed list
}

}  // namespace
