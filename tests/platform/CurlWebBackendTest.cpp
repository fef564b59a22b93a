// The libcurl backend against a one-connection HTTP server on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/CurlWebBackend.h"

using engine::WebRequest;
using engine::WebResponse;
using platform::CurlWebBackend;

namespace {

// Serves one connection on a loopback port, then stops. With an empty reply
// it reads the request and never answers, holding the connection until the
// client gives up or a few seconds pass. Every wait is bounded.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) : _reply(std::move(reply)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listener, 1) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        if (_thread.joinable()) _thread.join();
        ::close(_listener);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // What the client sent, once the connection is over.
    std::string Received() {
        if (_thread.joinable()) _thread.join();
        return _received;
    }

private:
    static bool WaitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void Serve() {
        if (!WaitReadable(_listener, 5000)) return;
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0) return;
        ReadRequest(client);
        if (_reply.empty()) {
            // Silent: wait until the client hangs up (a read of 0) or 5 s pass.
            char c;
            if (WaitReadable(client, 5000)) (void)::recv(client, &c, 1, 0);
        } else {
            (void)::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
        }
        ::close(client);
    }
    void ReadRequest(int client) {
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        size_t contentLength = 0;
        while (WaitReadable(client, 3000)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            _received.append(buffer, static_cast<size_t>(n));
            if (headerEnd == std::string::npos && (headerEnd = _received.find("\r\n\r\n")) != std::string::npos) {
                const size_t at = _received.find("Content-Length: ");
                if (at != std::string::npos && at < headerEnd) contentLength = std::stoul(_received.substr(at + 16));
            }
            if (headerEnd != std::string::npos && _received.size() >= headerEnd + 4 + contentLength) return;
        }
    }

    std::string _reply;
    std::string _received;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
};

std::string HttpReply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// A loopback port with nothing listening on it.
int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

// Sends through the backend's own thread and waits (bounded) for the answer.
WebResponse SendThroughBackend(const WebRequest& request) {
    CurlWebBackend backend;
    auto answer = std::make_shared<std::promise<WebResponse>>();  // shared: the worker may still hold it
    auto future = answer->get_future();
    backend.Send(request, [answer](WebResponse r) { answer->set_value(std::move(r)); });
    if (future.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return WebResponse{false, 0, "", "no answer"};
    return future.get();
}

TEST(CurlWebBackend, PostsTheBodyAndHeadersAndReadsTheAnswer) {
    OneShotServer server(HttpReply(200, "{\"saved\":true}"));
    WebRequest request;
    request.method = "POST";
    request.url = server.Url("/api/installations/player_play_time");
    request.headers = {{"Content-Type", "application/json"}};
    request.body = "{\"id\":\"abc\",\"time\":12}";
    request.timeoutSeconds = 5;
    const WebResponse r = SendThroughBackend(request);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"saved\":true}");
    EXPECT_TRUE(r.error.empty());
    const std::string sent = server.Received();
    EXPECT_EQ(sent.rfind("POST /api/installations/player_play_time HTTP/1.1\r\n", 0), 0u) << sent;
    EXPECT_NE(sent.find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(sent.find("\r\n\r\n{\"id\":\"abc\",\"time\":12}"), std::string::npos);
}

TEST(CurlWebBackend, ErrorStatusIsAFailureWithItsBody) {
    OneShotServer server(HttpReply(503, "busy"));
    WebRequest request;
    request.url = server.Url("/");
    request.timeoutSeconds = 5;
    const WebResponse r = CurlWebBackend::Perform(request);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body, "busy");
    EXPECT_EQ(r.error, "HTTP status 503");
}

TEST(CurlWebBackend, ClosedPortFailsCleanly) {
    WebRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    request.timeoutSeconds = 5;
    const WebResponse r = SendThroughBackend(request);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_NE(r.error, "no answer");
}

TEST(CurlWebBackend, SilentServerIsGivenUpAtTheTimeLimit) {
    OneShotServer server("");
    WebRequest request;
    request.url = server.Url("/slow");
    request.timeoutSeconds = 0.5f;
    const WebResponse r = SendThroughBackend(request);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("Timeout"), std::string::npos) << r.error;
}

TEST(CurlWebBackend, OneBackendServesRequestAfterRequest) {
    CurlWebBackend backend;
    for (int i = 0; i < 3; ++i) {
        OneShotServer server(HttpReply(200, std::to_string(i)));
        WebRequest request;
        request.url = server.Url("/");
        request.timeoutSeconds = 5;
        auto answer = std::make_shared<std::promise<WebResponse>>();
        auto future = answer->get_future();
        backend.Send(request, [answer](WebResponse r) { answer->set_value(std::move(r)); });
        ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        EXPECT_EQ(future.get().body, std::to_string(i));
    }
}

TEST(CurlWebBackend, OnlyWebAddressesAreFetched) {
    WebRequest request;
    request.url = "file:///etc/hostname";
    const WebResponse r = CurlWebBackend::Perform(request);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
}

// What a log may show of an address: never a user, a password or a query
// value, however the secret is written.
TEST(CurlWebBackend, AddressesForTheLogHideEverySecret) {
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {
        {"https://example.org/config.json", "https://example.org/config.json"},
        {"https://user:secret@example.org/c.json", "https://***@example.org/c.json"},
        {"https://secret@example.org:8443/c.json", "https://***@example.org:8443/c.json"},
        {"https://user:pa/ss@example.org/c.json", "https://***@example.org/c.json"},
        {"https://user:pa?ss@example.org/c.json", "https://***@example.org/c.json"},
        {"https://user:pa#ss@example.org/c.json", "https://***@example.org/c.json"},
        {"https://user:12/secret@example.org/c.json", "https://***@example.org/c.json"},
        {"https://example.org/c.json?api_key=secret&token=secret", "https://example.org/c.json?api_key=***&token=***"},
        {"https://example.org/c.json?secret", "https://example.org/c.json?***"},
        {"https://example.org/c.json#secret", "https://example.org/c.json#***"},
        {"not a url secret", "(an address that could not be read)"},
        // Any scheme, and the path: segments that carry digits, length or an
        // encoded '?', '#' or ';' are no plain names; parameters keep their names.
        {"ftp://user:secret@example.org/c.json?secret", "ftp://***@example.org/c.json?***"},
        {"http:/\\user:secret@example.org/c.json", "http://***@example.org/c.json"},
        {"https://example.org/v1/s3cret9/remote/config.json", "https://example.org/***/***/remote/config.json"},
        {"https://example.org/c.json;jsessionid=secret;x", "https://example.org/c.json;jsessionid=***;***"},
        {"https://example.org/c.json%3Fapi_key=secret", "https://example.org/***"},
        {"https://example.org/c.json%23secret", "https://example.org/***"},
        {"https://example.org/averyveryverylongsecretwithoutdigits.json", "https://example.org/***"},
    };
    const CurlWebBackend backend;
    for (const auto& c : cases) {
        const std::string shown = backend.UrlForLog(c.url);
        EXPECT_EQ(shown, c.shown) << c.url;
        EXPECT_EQ(shown.find("secret"), std::string::npos) << c.url;
        EXPECT_EQ(shown.find("pa"), std::string::npos) << c.url;
    }
}

}  // namespace
