/*
 * Routes each log line to the open log file, standard error and the registered sinks. One
 * process-wide state, guarded by a single mutex, holds the targets and their settings. The file
 * and standard error each have a minimum level, while sinks get every line. A LogCapture is itself
 * a sink, and it also raises a count that keeps lines off standard error while it lives.
 */
#include "engine/Log.h"

#include <algorithm>
#include <memory>

#include "engine/AppendFile.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    AppendFile file;
    LogLevel fileLevel = LogLevel::Info;
    LogLevel stderrLevel = LogLevel::Warning;
    int silenced = 0;
    bool stderrEnabled = true;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

// With the default levels an Info line reaches an open file but not standard error, and a Debug
// line reaches the sinks alone.
void Log::Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.file.IsOpen() && level >= s.fileLevel)
            s.file.Append(std::string(LevelName(level)) + ": " + message + "\n");
        if (s.stderrEnabled && s.silenced == 0 && level >= s.stderrLevel) {
            std::fprintf(stderr, "hexvale %s: %s\n", LevelName(level), message.c_str());
        }
        // Copied under the lock but called after its release: the mutex is not recursive, so a
        // sink that logs, or adds or removes a sink, would otherwise block on it.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(LogEntry{level, message});
}

bool Log::OpenFile(const std::string& path, std::string* error) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.file.Close();
    if (path.empty()) return true;
    // Said on standard error: the log cannot log its own trouble.
    s.file.OnProblem([](const std::string& message) { std::fprintf(stderr, "hexvale error: the log file: %s\n", message.c_str()); });
    return s.file.Open(path, kFileBytes, error);
}

void Log::SetFileLevel(LogLevel minimum) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().fileLevel = minimum;
}

void Log::SetStderrLevel(LogLevel minimum) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().stderrLevel = minimum;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().stderrEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Ids count up and are not reused, so removing the same id twice cannot take out a later sink.
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(std::remove_if(s.sinks.begin(), s.sinks.end(), [id](auto& p) { return p.first == id; }),
                  s.sinks.end());
}

LogCapture::LogCapture() {
    _sink = Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
    // Locked only after AddSink has returned, because AddSink takes the same mutex.
    std::lock_guard<std::mutex> lock(State().mutex);
    // A count, not a flag: two live captures make it 2, and standard error stays quiet until both
    // are gone.
    State().silenced++;
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    std::lock_guard<std::mutex> lock(State().mutex);
    State().silenced--;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.level == LogLevel::Error) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Warnings() const {
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.level == LogLevel::Warning) out.push_back(e.message);
    return out;
}

// The match is case-sensitive, and an empty part matches any entry of that level.
bool LogCapture::Contains(LogLevel level, const std::string& part) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(part) != std::string::npos;
    });
}

}  // namespace engine
