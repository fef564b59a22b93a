#pragma once
// Whole-file reads and atomic whole-file writes. A write goes to a temporary
// file beside the target, is flushed to disk and then renamed over the target,
// so a crash or a full disk never leaves a half-written file behind.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
public:
    // Files the game reads are small; anything larger is refused rather than read into memory.
    static constexpr size_t kDefaultMaxReadBytes = 64u << 20;
    // The file's bytes, or nothing (with the reason in error) when it cannot be read.
    // Only regular files are read (a FIFO, a device or a folder is refused at
    // once, without blocking), and only up to maxBytes.
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr,
                                                  size_t maxBytes = kDefaultMaxReadBytes);
    // The temporary file "<path>.tmp" is never written through a link, and
    // is refused when something not ours is in its place. With keepPreviousAs,
    // the file being replaced is kept under that name first (atomically).
    static bool WriteAllTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr,
                                   const std::string& keepPreviousAs = {});
    // The same for a text in pieces, written one after the other. whileFlushing
    // runs once the bytes are handed to the system, while the disk takes them
    // (work that does not need the disk costs no time of its own there).
    static bool WriteAllTextAtomic(const std::string& path, std::span<const std::string_view> pieces,
                                   std::string* error = nullptr, const std::string& keepPreviousAs = {},
                                   const std::function<void()>& whileFlushing = {});
    // Replaces the bytes of an existing regular file in place (no temporary,
    // no rename) without waiting for the disk; false, touching nothing, when
    // there is none or something else is in its place (a link, a FIFO, a
    // file with a second name). Only for a file whose reader takes a cut or
    // an old one as empty, and whose next append flushes it along.
    static bool RewriteInPlace(const std::string& path, std::string_view text, std::string* error = nullptr);
    // Adds text to the end of an existing file and flushes it to disk. A write
    // that fails part way is cut off again, so the file ends as it was.
    static bool AppendAndFlush(const std::string& path, std::string_view text, std::string* error = nullptr);
    static bool Exists(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
    // Moves a file the program could not use out of the way: "<path>.broken-<n>".
    // Returns the new path, or an empty string when it could not be moved.
    static std::string SetAside(const std::string& path);

    // Called with the path after each atomic write that succeeded: the
    // browser keeps the data folder in memory and copies it to its
    // persistent store then. Empty: nothing is called.
    using WriteListener = std::function<void(const std::string& path)>;
    static void SetWriteListener(WriteListener listener) { _writeListener = std::move(listener); }

private:
    static inline WriteListener _writeListener;
};

// The folder where the game keeps its files (save, preferences, logs). There
// is none until one is set: File() then names no file, so nothing is written
// into whatever folder the process happens to run in.
class DataFolder {
public:
    static const std::string& Path() { return _path; }
    static void SetPath(const std::string& path) { _path = path; }
    // Path() joined with name; empty while no folder is set.
    static std::string File(const std::string& name);
    // --data-dir, else $XDG_DATA_HOME/hexvale, else $HOME/.local/share/hexvale.
    static std::string DefaultPath();
    // Creates the folder and checks that a file can be written in it: false
    // when there is no folder; a folder that cannot be written is used read
    // only (Writable() false, the reason in error), so the game plays without saving.
    static bool Prepare(const std::string& path, std::string* error);
    static bool Writable() { return _writable; }

private:
    static inline std::string _path;
    static inline bool _writable = true;
};

}  // namespace engine
