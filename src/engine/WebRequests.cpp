/*
 * Sends requests through a backend and queues each answer under a mutex until Pump runs its
 * callback on the pumping thread. The queue is held by a shared pointer that backend callbacks
 * only observe weakly. The blocking calls work by pumping in a loop, so other requests' callbacks
 * can run inside them too.
 */
#include "engine/WebRequests.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Log.h"

namespace engine {

namespace {
std::string SchemeOnly(const std::string& url) {
    const size_t scheme = url.find("://");
    return scheme == std::string::npos ? std::string("***") : url.substr(0, scheme + 3) + "***";
}
}  // namespace

std::string IWebBackend::UrlForLog(const std::string& url) const { return SchemeOnly(url); }

std::string WebRequests::UrlForLog(const std::string& url) const {
    return _backend ? _backend->UrlForLog(url) : SchemeOnly(url);
}

WebRequests::WebRequests() = default;
WebRequests::~WebRequests() = default;

void WebRequests::SetBackend(std::shared_ptr<IWebBackend> backend) { _backend = std::move(backend); }

void WebRequests::Send(WebRequest request, Callback onDone) {
    if (request.timeoutSeconds <= 0 || request.timeoutSeconds > WebRequest::kMaxTimeoutSeconds)
        request.timeoutSeconds = WebRequest::kMaxTimeoutSeconds;
    // Counts until Pump takes the answer out, not until the transfer ends.
    ++_pending;
    // This failure is queued as well, so the callback never runs inside Send.
    if (!_backend) {
        WebResponse r;
        r.error = "no network backend";
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->done.emplace_back(std::move(onDone), std::move(r));
        return;
    }
    // An answer that arrives after this object is gone is dropped.
    std::weak_ptr<Shared> shared = _shared;
    _backend->Send(request, [shared, onDone = std::move(onDone)](WebResponse response) mutable {
        if (auto s = shared.lock()) {
            std::lock_guard<std::mutex> lock(s->mutex);
            s->done.emplace_back(std::move(onDone), std::move(response));
        }
    });
}

void WebRequests::Pump() {
    std::deque<std::pair<Callback, WebResponse>> ready;
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        // Swapping lets callbacks run without the lock; one that calls Send may need the same
        // mutex. Answers queued meanwhile wait for the next Pump.
        ready.swap(_shared->done);
    }
    for (auto& [callback, response] : ready) {
        // Lowered first, so a callback that checks Pending no longer counts its own request.
        --_pending;
        if (!callback) continue;
        try {  // like a component's moment: logged, and the other answers still arrive
            callback(response);
        } catch (const std::exception& e) {
            Log::Error(std::string("web request callback: ") + e.what());
        }
    }
}

WebResponse WebRequests::SendAndWait(WebRequest request) {
    // Shared, because the callback may still run after this call has timed out and returned.
    auto result = std::make_shared<WebResponse>();
    auto finished = std::make_shared<bool>(false);
    const float limit = std::clamp(request.timeoutSeconds, 0.01f, WebRequest::kMaxTimeoutSeconds);
    Send(std::move(request), [result, finished](const WebResponse& r) {
        *result = r;
        *finished = true;
    });
    // The extra second lets the backend's own timeout answer arrive first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit + 1.0);
    while (!*finished && std::chrono::steady_clock::now() < deadline) {
        Pump();
        if (!*finished) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!*finished) {
        WebResponse timedOut;
        timedOut.error = "timed out";
        return timedOut;
    }
    return *result;
}

bool WebRequests::WaitForPending(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // Pumping before the deadline check means even zero seconds delivers answers already
        // queued.
        Pump();
        if (Pending() == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace engine
