#pragma once
// The engine log: debug, info, warning and error lines. Warnings and errors go
// to standard error; every line goes to the log file when one is open. Tests
// install a LogCapture to see what was logged.
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Debug(const std::string& message) { Write(LogLevel::Debug, message); }
    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, const std::string& message);

    // The log file keeps about this much; the part before it is kept as "<path>.1".
    static constexpr std::size_t kFileBytes = 2u << 20;
    // Appends every line at the file level or above to this file from now on
    // (an empty path closes it); false, with the reason in error, when it cannot be used.
    static bool OpenFile(const std::string& path, std::string* error = nullptr);
    // Debug lines (every vibration, for one) stay out of the file unless asked for.
    static void SetFileLevel(LogLevel minimum);
    // Standard error shows warnings and errors unless silenced (tests capture instead).
    static void SetStderrLevel(LogLevel minimum);
    static void SetStderrEnabled(bool enabled);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects log lines while alive; silences standard error meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Warnings() const;
    bool Contains(LogLevel level, const std::string& part) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _sink = 0;
};

}  // namespace engine
