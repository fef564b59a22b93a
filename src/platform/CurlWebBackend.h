#pragma once
// Web requests through libcurl, one worker thread per request. The engine
// hands the answers to their callbacks on the main thread. Finished workers
// are joined at the next request (a report goes out at every focus loss).
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/WebRequests.h"

namespace platform {

class CurlWebBackend : public engine::IWebBackend {
public:
    CurlWebBackend();
    ~CurlWebBackend() override;  // waits for transfers under way (each has its time limit)
    void Send(const engine::WebRequest& request, std::function<void(engine::WebResponse)> done) override;
    // Parsed with libcurl's own URL parser, the one that sends the request, so
    // the log masks exactly the parts the transfer treats as secrets.
    std::string UrlForLog(const std::string& url) const override;

    static engine::WebResponse Perform(const engine::WebRequest& request);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void JoinFinished();  // under _mutex

    std::mutex _mutex;
    std::vector<Worker> _workers;
};

}  // namespace platform
