#include "platform/CurlWebBackend.h"

#include <curl/curl.h>

#include <algorithm>

namespace platform {
namespace {

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    body->append(data, size * count);
    return size * count;
}

// Taking nothing ends the transfer at the first byte of the body.
size_t RefuseBody(char*, size_t, size_t, void*) { return 0; }

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

CurlWebBackend::CurlWebBackend() { static CurlGlobal global; }

CurlWebBackend::~CurlWebBackend() {
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        workers.swap(_workers);
    }
    for (auto& w : workers)
        if (w.thread.joinable()) w.thread.join();
}

void CurlWebBackend::JoinFinished() {
    std::erase_if(_workers, [](Worker& w) {
        if (!w.finished->load()) return false;
        w.thread.join();
        return true;
    });
}

engine::WebResponse CurlWebBackend::Perform(const engine::WebRequest& request) {
    engine::WebResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    const long timeoutMs = static_cast<long>(
        std::clamp(request.timeoutSeconds, 0.001f, engine::WebRequest::kMaxTimeoutSeconds) * 1000.0f);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only the web protocols: a configured address must not reach files or other schemes.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (request.readAnswer) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    } else {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, RefuseBody);
    }
    curl_slist* headers = nullptr;
    for (auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!request.body.empty()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    }
    CURLcode code = curl_easy_perform(curl);
    // An answer left unread on purpose is still an answer.
    if (code == CURLE_WRITE_ERROR && !request.readAnswer) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (status > 0) code = CURLE_OK;
    }
    if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
        response.ok = response.status >= 200 && response.status < 300;
        if (!response.ok) response.error = "HTTP status " + std::to_string(response.status);
    }
    if (headers) curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

void CurlWebBackend::Send(const engine::WebRequest& request, std::function<void(engine::WebResponse)> done) {
    std::lock_guard<std::mutex> lock(_mutex);
    JoinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([request, done = std::move(done), finished] {
        done(Perform(request));
        finished->store(true);
    });
    _workers.push_back(Worker{std::move(thread), std::move(finished)});
}

}  // namespace platform
