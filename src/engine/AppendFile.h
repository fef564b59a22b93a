#pragma once
// A file the app only appends lines to (its log, the analytics events), kept
// to a size: past it the file becomes "<path>.1" (replacing the older part)
// and a new one starts, so the oldest lines go first and the two never take
// more than twice the limit of a disk the save needs room on. It is opened
// without following a link and without blocking, and only a regular file is
// written (a FIFO or a device in its place is refused). A failed write is
// reported once through the caller's handler, and never stops the game.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AppendFile {
public:
    using Problem = std::function<void(const std::string& message)>;

    AppendFile() = default;
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;
    ~AppendFile() { Close(); }

    // False (the reason in error) when the path cannot be used.
    bool Open(const std::string& path, std::size_t maxBytes, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return _fd >= 0; }
    // Appends the bytes; the first problem goes to the handler.
    void Append(std::string_view bytes);
    void OnProblem(Problem problem) { _onProblem = std::move(problem); }

private:
    bool OpenFile(std::string* error);
    void Rotate();
    void Report(const std::string& message);

    std::string _path;
    std::size_t _maxBytes = 0;
    std::size_t _size = 0;
    int _fd = -1;
    bool _reported = false;
    Problem _onProblem;
};

}  // namespace engine
