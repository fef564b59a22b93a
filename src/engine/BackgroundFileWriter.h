#pragma once
// Atomic whole-file writes on one worker thread, so a write (two fsyncs, which
// a slow phone disk can make last a second) never holds up a frame. Writes of
// one file land in order; when several of the same file wait, only the newest
// is written. Where threads cannot be started (a browser without them) each
// write happens at once.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class BackgroundFileWriter {
public:
    BackgroundFileWriter() = default;
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;
    ~BackgroundFileWriter();  // lets every waiting write land first

    // Called on the worker once a write has landed or failed (error empty: it landed).
    using Done = std::function<void(const std::string& error)>;
    // Queues the text for path (see FileSystem::WriteAllTextAtomic for keepPreviousAs).
    void Write(std::string path, std::string text, std::string keepPreviousAs = {}, Done done = {});
    // Queues work of another kind (an append, say) to run on the worker in
    // turn with the writes; it is never dropped for a newer one. path names
    // the file it writes, for WaitUntilLanded (empty: none).
    void Run(std::function<void()> task, std::string path = {});
    // Returns once every write queued so far has landed or failed.
    void WaitUntilIdle();
    // Returns once every write and task of path queued so far has landed or
    // failed (those queued before them as well), without waiting for the
    // other files' writes queued after them.
    void WaitUntilLanded(const std::string& path);

private:
    struct Job {
        std::string path;
        std::string text;
        std::string keepPreviousAs;
        Done done;
        std::function<void()> task;  // set: run this instead of a write
    };
    bool PathWaiting(const std::string& path) const;  // with _mutex held

    void Queue(Job job);

    void RunWorker();
    void RunPending();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _pending;
    bool _writing = false;
    std::string _writingPath;  // of the job under way
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine
