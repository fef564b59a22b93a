#include "platform/CurlWebBackend.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/BoundedBody.h"

namespace platform {
namespace {

// Taking less than was handed over ends the transfer: a body past its limit stops there.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<engine::BoundedBody*>(user);
    return body->Append(std::string_view(data, size * count)) ? size * count : 0;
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
    const long timeoutMs = static_cast<long>(
        std::clamp(request.timeoutSeconds, 0.001f, engine::WebRequest::kMaxTimeoutSeconds) * 1000.0f);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Only the web protocols: a configured address must not reach files or other schemes.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    const long redirects = std::max(0, request.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, redirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, redirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    engine::BoundedBody body(request.maxBodyBytes);
    if (request.readAnswer) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        // An announced length past the limit is refused before any byte of it.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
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
    if (body.Refused() || code == CURLE_FILESIZE_EXCEEDED) {
        response.bodyTooLong = true;
        response.error = "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        response.error = curl_easy_strerror(code);
    } else {
        response.body = std::move(body.Text());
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

// A path segment is shown only when it reads as a plain name (letters, '-',
// '_' and '.', no digit, not long): ids, tokens and keys carried in a path
// have digits or length, and an encoded '?', '#' or ';' makes a segment
// anything but plain. ";name=value" parameters keep their names only.
std::string MaskPathSegment(const std::string& segment) {
    const size_t semicolon = segment.find(';');
    const std::string name = segment.substr(0, semicolon);
    const bool plain = name.size() <= 32 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
    std::string shown = plain ? name : "***";
    if (semicolon == std::string::npos) return shown;
    for (size_t start = semicolon + 1; start <= segment.size();) {
        size_t end = segment.find(';', start);
        if (end == std::string::npos) end = segment.size();
        const std::string param = segment.substr(start, end - start);
        const size_t equals = param.find('=');
        shown += ";" + (equals == std::string::npos ? std::string("***") : MaskPathSegment(param.substr(0, equals)) + "=***");
        start = end + 1;
    }
    return shown;
}

std::string MaskPath(const std::string& path) {
    std::string masked;
    for (size_t start = 0; start < path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) masked += MaskPathSegment(path.substr(start, end - start));
        if (end < path.size()) masked += '/';
        start = end + 1;
    }
    return masked;
}

struct UrlHandle {
    CURLU* url = curl_url();
    ~UrlHandle() { curl_url_cleanup(url); }
    // Any scheme is read, so an ftp:// or a mistyped address is masked the same way.
    bool Parse(const std::string& text) {
        return url && curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    }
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
    if (!handle.Parse(url)) return "(an address that could not be read)";
    // User, password and login options become one "***": the log does not even
    // tell whether a password was there.
    if (handle.Has(CURLUPART_USER) || handle.Has(CURLUPART_PASSWORD) || hadCredentials) {
        curl_url_set(handle.url, CURLUPART_USER, "***", 0);
        curl_url_set(handle.url, CURLUPART_PASSWORD, nullptr, 0);
        curl_url_set(handle.url, CURLUPART_OPTIONS, nullptr, 0);
    }
    if (handle.Has(CURLUPART_PATH))
        curl_url_set(handle.url, CURLUPART_PATH, MaskPath(handle.Get(CURLUPART_PATH)).c_str(), 0);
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
    // The authority starts after the scheme's ':' and any run of '/' or '\\'
    // (the parser forgives "http:/\\host" as a browser would).
    const size_t colon = url.find(':');
    size_t authority = colon == std::string::npos ? url.size() : colon + 1;
    while (authority < url.size() && (url[authority] == '/' || url[authority] == '\\')) ++authority;
    const size_t at = url.rfind('@');
    if (colon != std::string::npos && at != std::string::npos && at >= authority) {
        UrlHandle handle;
        const bool parsed = handle.Parse(url);
        const std::string host = parsed ? handle.Get(CURLUPART_HOST) : std::string();
        const bool userPartFound = parsed && handle.Has(CURLUPART_USER) && url.find(host, at) == at + 1;
        if (!userPartFound) return MaskedUrl(url.substr(0, colon) + "://" + url.substr(at + 1), true);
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
