#pragma once
// Atomic whole-file writes on one worker thread, so a write (two fsyncs, which
// a slow phone disk can make last a second) never holds up a frame. Writes of
// one file land in order; when several of the same file wait, only the newest
// is written. Where threads cannot be started (a browser without them) each
// write happens at once.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class BackgroundFileWriter {
public:
    BackgroundFileWriter() = default;
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;
    ~BackgroundFileWriter();  // lets every waiting write land first

    // Queues the text for path (see FileSystem::WriteAllTextAtomic for keepPreviousAs).
    void Write(std::string path, std::string text, std::string keepPreviousAs = {});
    // Whether any write finished since the last call (anyResult) and, if the
    // last of them failed, why; with wait, first until every write has landed.
    std::optional<std::string> TakeResult(bool wait, bool& anyResult);

private:
    struct Job {
        std::string path;
        std::string text;
        std::string keepPreviousAs;
    };

    void Run();
    void RunPending();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _pending;
    std::optional<std::string> _failure;
    bool _writing = false;
    bool _finished = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine
