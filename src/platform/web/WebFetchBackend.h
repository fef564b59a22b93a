#pragma once
// Web requests through the browser's fetch (emscripten's Fetch API). The
// answer arrives on the page's one thread; the engine queues it for the next
// frame like any other backend's.
#include "engine/WebRequests.h"

namespace platform {

class WebFetchBackend : public engine::IWebBackend {
public:
    void Send(const engine::WebRequest& request, std::function<void(engine::WebResponse)> done) override;
};

}  // namespace platform
