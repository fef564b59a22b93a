/*
 * Carries a request to the browser and its outcome back to the caller's callback. Send packs what
 * must outlive the call into a heap Transfer and gives it to the fetch; success and failure both
 * end in Finish, which takes the Transfer back, builds the response and calls done.
 */
#include "platform/web/WebFetchBackend.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Lives from the send to the answer; the fetch holds it as its user data.
struct Transfer {
    std::function<void(engine::WebResponse)> done;
    std::string method, body;
    size_t maxBodyBytes = 0;
    std::vector<std::string> headerText;
    std::vector<const char*> headers;  // name, value, ..., nullptr
};

void Finish(emscripten_fetch_t* fetch, bool transferred) {
    // Takes back the ownership Send released, so the Transfer is freed on return.
    std::unique_ptr<Transfer> transfer(static_cast<Transfer*>(fetch->userData));
    engine::WebResponse response;
    response.status = fetch->status;
    // The browser holds the whole answer already; the game still takes none past the limit.
    const bool tooLong = fetch->numBytes > transfer->maxBodyBytes;
    if (fetch->data && fetch->numBytes > 0 && !tooLong)
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    // An HTTP error keeps its body: a short 404 page arrives with ok false and "HTTP status 404".
    // An answer over the limit fails even with status 200, and its body stays empty.
    response.ok = transferred && !tooLong && fetch->status >= 200 && fetch->status < 300;
    if (tooLong) {
        response.bodyTooLong = true;
        response.error = "the answer is longer than " + std::to_string(transfer->maxBodyBytes) + " bytes";
    } else if (!response.ok)
        response.error = fetch->status == 0 ? std::string("no answer (network, CORS or time limit)")
                                            : "HTTP status " + std::to_string(fetch->status);
    // Closing frees the fetch and its data, so the body and status are read before this.
    emscripten_fetch_close(fetch);
    transfer->done(std::move(response));
}

}  // namespace

void WebFetchBackend::Send(const engine::WebRequest& request, std::function<void(engine::WebResponse)> done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->done = std::move(done);
    transfer->method = request.method;
    transfer->body = request.body;
    transfer->maxBodyBytes = request.maxBodyBytes;
    for (const auto& [name, value] : request.headers) {
        transfer->headerText.push_back(name);
        transfer->headerText.push_back(value);
    }
    // Pointers are taken only after headerText is complete, since a push_back that reallocates
    // would move the strings and leave earlier pointers dangling.
    for (const std::string& text : transfer->headerText) transfer->headers.push_back(text.c_str());
    transfer->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, transfer->method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = transfer->headers.data();
    if (!transfer->body.empty()) {
        // The fetch gets a pointer, not a copy, so it must point into the Transfer rather than the
        // caller's request.
        attr.requestData = transfer->body.data();
        attr.requestDataSize = transfer->body.size();
    }
    // The lower bound keeps a zero or negative timeout from reaching the browser, where 0 means no
    // limit; 0 becomes 100 ms.
    const float seconds = std::clamp(request.timeoutSeconds, 0.1f, engine::WebRequest::kMaxTimeoutSeconds);
    attr.timeoutMSecs = static_cast<unsigned long>(seconds * 1000.0f);
    attr.onsuccess = [](emscripten_fetch_t* fetch) { Finish(fetch, true); };
    attr.onerror = [](emscripten_fetch_t* fetch) { Finish(fetch, false); };
    // Finish owns the Transfer from here on, and the local pointer is null.
    attr.userData = transfer.release();
    emscripten_fetch(&attr, request.url.c_str());
}

}  // namespace platform
