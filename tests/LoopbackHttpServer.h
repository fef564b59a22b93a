#pragma once
// A small HTTP server on 127.0.0.1 for tests, on a port of its own. It
// serves connections one after another on its thread, keeps every request it
// read, and answers each in the chosen way. Every wait is bounded, so a
// client that misbehaves costs seconds, not a hung test.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    enum class Answer {
        Ok,       // 200 with a short body
        Error,    // 500 with a short body
        Silent,   // reads the request, never answers (until the client hangs up or 5 s pass)
        Endless,  // 200, then body bytes until the client stops taking them (at most 64 MB)
        EndlessUnannounced,  // the same without a Content-Length: the body ends when the server says so
        Redirect,  // 307 to the location given
    };

    explicit LoopbackHttpServer(Answer answer = Answer::Ok, std::string location = "")
        : _answer(answer), _location(std::move(location)) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_listener, 8) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        socklen_t len = sizeof addr;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() { Stop(); }

    // Stops listening; later connections are refused.
    void Stop() {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        if (_listener >= 0) ::close(_listener);
        _listener = -1;
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // The requests read so far, whole (request line, headers, body).
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }
    // Waits (at most `seconds`) until `count` requests have been read.
    bool WaitForRequests(size_t count, double seconds = 10) {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [&] { return _requests.size() >= count; });
    }
    // Body bytes the server managed to hand out (the Endless answer).
    size_t BodyBytesSent() const { return _bodyBytesSent; }
    // Connections served to their end.
    int Finished() const { return _finished; }

    static std::string BodyOf(const std::string& request) {
        const size_t at = request.find("\r\n\r\n");
        return at == std::string::npos ? "" : request.substr(at + 4);
    }
    static std::string HeaderOf(const std::string& request, const std::string& name) {
        const std::string key = "\r\n" + name + ": ";
        const size_t at = request.find(key);
        if (at == std::string::npos) return "";
        const size_t start = at + key.size();
        return request.substr(start, request.find("\r\n", start) - start);
    }

private:
    static bool WaitReadable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void Serve() {
        while (!_stop) {
            if (!WaitReadable(_listener, 20)) continue;
            const int client = ::accept(_listener, nullptr, nullptr);
            if (client < 0) continue;
            const std::string request = ReadRequest(client);
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _requests.push_back(request);
            }
            _changed.notify_all();
            Reply(client);
            ::close(client);
            ++_finished;
        }
    }
    void Reply(int client) {
        auto send = [&](const std::string& text) {
            return ::send(client, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
        };
        switch (_answer) {
        case Answer::Ok:
            send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
            break;
        case Answer::Error:
            send("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops!");
            break;
        case Answer::Silent: {
            char c;
            if (WaitReadable(client, 5000)) (void)::recv(client, &c, 1, 0);
            break;
        }
        case Answer::Redirect:
            send("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + _location +
                 "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        case Answer::Endless:
        case Answer::EndlessUnannounced: {
            constexpr size_t kTotal = 64u << 20;
            const std::string length =
                _answer == Answer::Endless ? "Content-Length: " + std::to_string(kTotal) + "\r\n" : std::string();
            if (!send("HTTP/1.1 200 OK\r\n" + length + "Connection: close\r\n\r\n")) break;
            const std::string chunk(64 << 10, 'x');
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (_bodyBytesSent < kTotal && std::chrono::steady_clock::now() < deadline) {
                pollfd p{client, POLLOUT, 0};
                if (::poll(&p, 1, 200) <= 0) continue;
                if ((p.revents & (POLLERR | POLLHUP)) || !send(chunk)) break;
                _bodyBytesSent += chunk.size();
            }
            break;
        }
        }
    }
    static std::string ReadRequest(int client) {
        std::string received;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        size_t contentLength = 0;
        while (WaitReadable(client, 3000)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            received.append(buffer, static_cast<size_t>(n));
            if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos) {
                const std::string length = HeaderOf(received.substr(0, headerEnd + 2), "Content-Length");
                if (!length.empty()) contentLength = std::stoul(length);
            }
            if (headerEnd != std::string::npos && received.size() >= headerEnd + 4 + contentLength) break;
        }
        return received;
    }

    Answer _answer;
    std::string _location;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<size_t> _bodyBytesSent{0};
    std::atomic<int> _finished{0};
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _requests;
    std::thread _thread;
};

}  // namespace testsupport
