/*
 * Appends bytes through a raw descriptor and starts a new file when the next piece would pass the
 * limit. Open and Rotate both go through OpenFile, which sets the descriptor and the size that
 * Append then counts on from. A descriptor of -1 means closed, and Append then drops its bytes
 * without a word.
 */
#include "engine/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool AppendFile::Open(const std::string& path, std::size_t maxBytes, std::string* error) {
    Close();
    _path = path;
    _maxBytes = maxBytes;
    _reported = false;
    return OpenFile(error);
}

bool AppendFile::OpenFile(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
        return false;
    };
    // O_NONBLOCK: a FIFO in the file's place would otherwise block the open
    // until something reads it; O_NOFOLLOW: a link would have the lines land
    // wherever it points.
    _fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (_fd < 0) {
        if (errno == ELOOP) return fail("it is a link");
        if (errno == ENXIO) return fail("it is not a regular file (a FIFO nothing reads)");
        return fail(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(_fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("it is not a regular file");
    // Counting starts from what the file already holds, so lines from earlier runs use up the
    // limit too.
    _size = static_cast<std::size_t>(info.st_size);
    return true;
}

void AppendFile::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

void AppendFile::Rotate() {
    Close();
    ::rename(_path.c_str(), (_path + ".1").c_str());
    std::string error;
    if (!OpenFile(&error)) Report("cannot start " + _path + " again after setting its older part aside: " + error);
}

void AppendFile::Report(const std::string& message) {
    // Only Open clears the flag, so a rotation does not allow a second report.
    if (_reported) return;
    _reported = true;
    if (_onProblem) _onProblem(message);
}

void AppendFile::Append(std::string_view bytes) {
    if (_fd < 0) return;
    // With a limit of 100 and 90 bytes held, 10 more still fit and 11 rotate first. An empty file
    // takes even an oversized piece whole.
    if (_size > 0 && _size + bytes.size() > _maxBytes) Rotate();
    // Rotate leaves the descriptor at -1 when the new file could not be opened.
    if (_fd < 0) return;
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take only part of the bytes, so each turn goes on from what has been
        // written.
        const ssize_t n = ::write(_fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Report("cannot write " + _path + ": " + std::strerror(n < 0 ? errno : ENOSPC) +
                   " (later lines may be lost; the game goes on)");
            return;
        }
        written += static_cast<std::size_t>(n);
    }
    _size += written;
}

}  // namespace engine
