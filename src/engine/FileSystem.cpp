#include "engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}
}  // namespace

std::optional<std::string> FileSystem::ReadAllText(const std::string& path, std::string* error, size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file examined is the very one read
    // below, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        SetError(error, "not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        SetError(error, "larger than " + std::to_string(maxBytes) + " bytes");
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, std::string("read failed: ") + std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > maxBytes) {  // it grew while being read
            SetError(error, "larger than " + std::to_string(maxBytes) + " bytes");
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

namespace {
// The file about to be replaced becomes keepAs, atomically: a second name for
// it is made first and renamed over keepAs, so at every moment both names
// hold a whole file. Without hard links (some browser stores) it is moved
// instead; a stop right then leaves only keepAs, which a reader then takes.
void KeepPrevious(const std::string& path, const std::string& keepAs) {
    const std::string link = keepAs + ".tmp";
    ::unlink(link.c_str());  // a name of ours; unlinking a planted link removes only the link
    if (::link(path.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), keepAs.c_str()) != 0) ::unlink(link.c_str());
        return;
    }
    if (errno == ENOENT) return;  // nothing to keep yet
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::rename(path.c_str(), keepAs.c_str());
}

// The temporary file is created anew (O_EXCL) and never through a link: a
// link planted in its place would otherwise have the write land wherever it
// points. Whatever is in its place (a file left by a write that was cut
// short, a link, a FIFO) is removed first: removing a name touches nothing
// it points at, and refusing would stop every save of the game. Only a
// folder, which cannot be removed as a name, is refused.
int CreateTemporary(const std::string& temp, std::string* error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
        struct stat info {};
        if (::lstat(temp.c_str(), &info) != 0) continue;  // gone meanwhile: try again
        if (S_ISDIR(info.st_mode)) {
            SetError(error, "cannot create " + temp + ": a folder is in its place");
            return -1;
        }
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) break;
    }
    SetError(error, std::string("cannot create ") + temp + ": " + std::strerror(errno));
    return -1;
}
}  // namespace

bool FileSystem::WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error,
                                    const std::string& keepPreviousAs) {
    const std::string_view piece = text;
    return WriteAllTextAtomic(path, std::span<const std::string_view>(&piece, 1), error, keepPreviousAs);
}

bool FileSystem::WriteAllTextAtomic(const std::string& path, std::span<const std::string_view> pieces,
                                    std::string* error, const std::string& keepPreviousAs,
                                    const std::function<void()>& whileFlushing) {
    const std::string temp = path + ".tmp";
    int fd = CreateTemporary(temp, error);
    if (fd < 0) return false;
    for (const std::string_view text : pieces) {
        size_t written = 0;
        while (written < text.size()) {
            ssize_t n = ::write(fd, text.data() + written, text.size() - written);
            if (n < 0) {
                if (errno == EINTR) continue;
                SetError(error, std::string("cannot write ") + temp + ": " + std::strerror(errno));
                ::close(fd);
                ::unlink(temp.c_str());
                return false;
            }
            written += static_cast<size_t>(n);
        }
    }
    if (whileFlushing) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        // The disk starts taking the bytes now; fsync below waits for the rest.
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        whileFlushing();
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        SetError(error, std::string("cannot flush ") + temp + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (!keepPreviousAs.empty()) KeepPrevious(path, keepPreviousAs);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, std::string("cannot replace ") + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself lives in the folder: flush it too, or a power cut
    // right after could bring back the old file.
    const std::string folder = fs::path(path).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    if (_writeListener) _writeListener(path);
    return true;
}

bool FileSystem::RewriteInPlace(const std::string& path, std::string_view text, std::string* error) {
    // O_NONBLOCK: a FIFO in its place would otherwise wait for a reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, std::string("cannot open ") + path + ": " + std::strerror(errno));
        return false;
    }
    // A second name for it (a hard link from elsewhere) would have that file cut too.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        SetError(error, path + " is not a regular file of one name");
        ::close(fd);
        return false;
    }
    bool ok = ::ftruncate(fd, 0) == 0;
    for (size_t written = 0; ok && written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        SetError(error, std::string("cannot rewrite ") + path + ": " + std::strerror(errno));
        return false;
    }
    if (_writeListener) _writeListener(path);
    return true;
}

bool FileSystem::AppendAndFlush(const std::string& path, std::string_view text, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, std::string("cannot open ") + path + ": " + std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        SetError(error, path + " is not a regular file");
        ::close(fd);
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            SetError(error, std::string("cannot write ") + path + ": " + std::strerror(errno));
            if (::ftruncate(fd, info.st_size) != 0) {}  // best effort: the reader stops at a cut entry anyway
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    const bool flushed = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !flushed) {
        SetError(error, std::string("cannot flush ") + path + ": " + std::strerror(errno));
        return false;
    }
    if (_writeListener) _writeListener(path);
    return true;
}

bool FileSystem::Exists(const std::string& path) {
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false for a folder that was already there, so the result is
    // judged by what exists now.
    if (fs::is_directory(path)) return true;
    SetError(error, ec ? ec.message() : "not a folder");
    return false;
}

// Tries numbers from 1 up and moves the file to the first free name: with save.broken-1 taken,
// save becomes save.broken-2. A failed rename ends the search at once, and 999 taken names give an
// empty string.
std::string FileSystem::SetAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string target = path + ".broken-" + std::to_string(n);
        if (Exists(target)) continue;
        std::error_code ec;
        fs::rename(path, target, ec);
        return ec ? std::string() : target;
    }
    return {};
}

std::string DataFolder::File(const std::string& name) {
    if (_path.empty()) return "";
    if (!name.empty() && name.front() == '/') return _path + name;
    return _path + "/" + name;
}

std::string DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/hexvale";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/hexvale";
    return "./hexvale-data";
}

bool DataFolder::Prepare(const std::string& path, std::string* error) {
    _writable = true;
    std::string reason;
    if (!FileSystem::CreateDirectories(path, &reason)) {
        SetError(error, "cannot create the data folder " + path + ": " + reason);
        return false;
    }
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        SetError(error, "cannot write in the data folder " + path + ": " + std::strerror(errno));
        _writable = false;
    }
    return true;
}

}  // namespace engine
