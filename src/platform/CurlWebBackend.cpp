/*
 * Runs each web request as a blocking libcurl transfer on a thread of its own, and masks addresses
 * for the log. Send starts a worker that hands Perform's response to the callback and then raises
 * a finished flag; later Sends join workers whose flag is up, and the destructor joins the rest.
 * The worker list is touched only under _mutex, while Perform uses nothing but its argument.
 * UrlForLog is separate from sending: it decides where the credentials end, then MaskedUrl
 * rebuilds the address.
 */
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

// The local static initialises libcurl once, at the first backend, even if two threads construct
// one together. Cleanup waits for program exit, so destroying one backend does not take libcurl
// away from another.
CurlWebBackend::CurlWebBackend() { static CurlGlobal global; }

CurlWebBackend::~CurlWebBackend() {
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        workers.swap(_workers);
    }
    // Destroying a std::thread that is still joinable ends the program, so finished and running
    // workers alike are joined. The lock is already released and is not held through these waits.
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
    // libcurl reads a timeout of 0 as no limit, so the lower clamp matters: 0 seconds becomes
    // 0.001, which is 1 ms. The limit covers the whole transfer, redirects included.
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
    // Without this libcurl may use signals to time out name lookups, which does not suit a process
    // with several threads.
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
        // libcurl keeps only the pointer, so the body has to outlive curl_easy_perform. The
        // explicit size sends a body containing zero bytes whole.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!request.body.empty()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    }
    CURLcode code = curl_easy_perform(curl);
    // An answer left unread on purpose is still an answer.
    if (code == CURLE_WRITE_ERROR && !request.readAnswer) {
        // RefuseBody stops the transfer after the headers, so the status is already known: a
        // refused 404 still ends below as "HTTP status 404".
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

namespace {

// "a=1&b&c=2" -> "a=***&***&c=***": names stay readable, values never do.
std::string MaskQuery(const std::string& query) {
    std::string masked;
    size_t start = 0;
    // The <= gives an empty last item its turn: "a=1&" becomes "a=***&***", and an empty query
    // becomes "***".
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string item = query.substr(start, end - start);
        if (!masked.empty() || start > 0) masked += '&';
        const size_t equals = item.find('=');
        masked += equals == std::string::npos ? std::string("***") : item.substr(0, equals + 1) + "***";
        start = end + 1;
    }
    return masked;
}

struct UrlHandle {
    CURLU* url = curl_url();
    ~UrlHandle() { curl_url_cleanup(url); }
    bool Has(CURLUPart part) const {
        char* value = nullptr;
        const bool found = curl_url_get(url, part, &value, 0) == CURLUE_OK && value;
        curl_free(value);
        return found;
    }
    std::string Get(CURLUPart part) const {
        char* value = nullptr;
        std::string text;
        if (curl_url_get(url, part, &value, 0) == CURLUE_OK && value) text = value;
        curl_free(value);
        return text;
    }
};

std::string MaskedUrl(const std::string& url, bool hadCredentials) {
    UrlHandle handle;
    if (!handle.url || curl_url_set(handle.url, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return "(an address that could not be read)";
    // User, password and login options become one "***": the log does not even
    // tell whether a password was there.
    if (handle.Has(CURLUPART_USER) || handle.Has(CURLUPART_PASSWORD) || hadCredentials) {
        curl_url_set(handle.url, CURLUPART_USER, "***", 0);
        curl_url_set(handle.url, CURLUPART_PASSWORD, nullptr, 0);
        curl_url_set(handle.url, CURLUPART_OPTIONS, nullptr, 0);
    }
    if (handle.Has(CURLUPART_QUERY))
        curl_url_set(handle.url, CURLUPART_QUERY, MaskQuery(handle.Get(CURLUPART_QUERY)).c_str(), 0);
    if (handle.Has(CURLUPART_FRAGMENT)) curl_url_set(handle.url, CURLUPART_FRAGMENT, "***", 0);
    return handle.Get(CURLUPART_URL);
}

}  // namespace

std::string CurlWebBackend::UrlForLog(const std::string& url) const {
    // A password holding an unencoded '/', '?' or '#' ends the authority
    // early, so the parser sees part of it as a port, a path or a query.
    // An '@' the parser did not take as the end of the user part means
    // exactly that: everything before the last '@' is treated as credentials.
    const size_t scheme = url.find("://");
    const size_t at = url.rfind('@');
    if (scheme != std::string::npos && at != std::string::npos && at > scheme) {
        UrlHandle handle;
        const bool parsed = handle.url && curl_url_set(handle.url, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
        const std::string host = parsed ? handle.Get(CURLUPART_HOST) : std::string();
        const bool userPartFound = parsed && handle.Has(CURLUPART_USER) && url.find(host, at) == at + 1;
        if (!userPartFound) return MaskedUrl(url.substr(0, scheme + 3) + url.substr(at + 1), true);
    }
    return MaskedUrl(url, false);
}

void CurlWebBackend::Send(const engine::WebRequest& request, std::function<void(engine::WebResponse)> done) {
    std::lock_guard<std::mutex> lock(_mutex);
    JoinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The lambda owns copies of the request and callback because Send returns before the transfer
    // ends. The flag goes up only after done returns, so a callback that calls Send cannot make
    // its thread join itself.
    std::thread thread([request, done = std::move(done), finished] {
        done(Perform(request));
        finished->store(true);
    });
    _workers.push_back(Worker{std::move(thread), std::move(finished)});
}

}  // namespace platform
