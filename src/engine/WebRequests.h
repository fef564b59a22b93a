#pragma once
// Asynchronous web requests. A backend (libcurl in the app, fakes in tests)
// does the transfer on its own thread; answers are queued and handed to their
// callbacks on the main thread when the frame loop pumps them. Every request
// has a time limit.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    float timeoutSeconds = 10.0f;  // always enforced; at most kMaxTimeoutSeconds
    // False for a report whose answer nobody reads: the transfer ends as soon
    // as the status line is in, so a long or endless body is never taken.
    bool readAnswer = true;
    // The longest body taken: a longer answer is refused (bodyTooLong), never
    // held whole.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;
    // Redirects followed, each to http or https only; 0 takes a redirect as the answer.
    int maxRedirects = 3;
    static constexpr float kMaxTimeoutSeconds = 60.0f;
    static constexpr size_t kDefaultMaxBodyBytes = 16u << 20;
};

struct WebResponse {
    bool ok = false;  // transfer done and status 2xx
    long status = 0;  // HTTP status, 0 when no answer came
    std::string body;
    std::string error;  // why it failed, when it did
    bool bodyTooLong = false;  // the answer passed maxBodyBytes: no body is kept
};

class IWebBackend {
public:
    virtual ~IWebBackend() = default;
    // Must call done exactly once, from any thread.
    virtual void Send(const WebRequest& request, std::function<void(WebResponse)> done) = 0;
    // The URL as a log may show it: user, password and query values masked.
    // Without a URL parser nothing past the scheme is safe to show.
    virtual std::string UrlForLog(const std::string& url) const;
};

class WebRequests {
public:
    using Callback = std::function<void(const WebResponse&)>;

    WebRequests();
    ~WebRequests();
    void SetBackend(std::shared_ptr<IWebBackend> backend);
    bool HasBackend() const { return static_cast<bool>(_backend); }

    void Send(WebRequest request, Callback onDone);
    // Hands finished answers to their callbacks; the frame loop calls it.
    void Pump();
    size_t Pending() const { return _pending.load(); }
    // Every path that logs a URL shows it through here (see IWebBackend).
    std::string UrlForLog(const std::string& url) const;
    // Sends and blocks (pumping) until the answer or the time limit.
    WebResponse SendAndWait(WebRequest request);
    // Pumps until no request is under way or `seconds` of real time have
    // passed; true when none is left.
    bool WaitForPending(double seconds);

private:
    struct Shared {
        std::mutex mutex;
        std::deque<std::pair<Callback, WebResponse>> done;
    };
    std::shared_ptr<IWebBackend> _backend;
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::atomic<size_t> _pending{0};
};

}  // namespace engine
