/*
 * Runs queued jobs one at a time, oldest first, on a worker thread started by the first job. The
 * mutex guards the queue and the flags, but is let go while a job runs, so callers can queue more
 * during a slow write. One condition wakes the worker, the other wakes those waiting for jobs to
 * finish.
 */
#include "engine/BackgroundFileWriter.h"

#include <system_error>
#include <utility>

#include "engine/FileSystem.h"

namespace engine {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex, or the worker could test the flag just before the change and then
        // sleep through the notification.
        _stopping = true;
    }
    _wake.notify_all();
    // The worker leaves only once the queue is empty, so this join waits for every remaining job.
    if (_thread.joinable()) _thread.join();
}

void BackgroundFileWriter::Write(std::string path, std::string text, std::string keepPreviousAs, Done done) {
    Queue(Job{std::move(path), std::move(text), std::move(keepPreviousAs), std::move(done), {}});
}

void BackgroundFileWriter::Run(std::function<void()> task, std::string path) {
    Queue(Job{std::move(path), {}, {}, {}, std::move(task)});
}

void BackgroundFileWriter::Queue(Job job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        bool replaced = false;
        for (Job& waiting : _pending)
            if (!job.task && !waiting.task && waiting.path == job.path) {
                waiting = std::move(job);  // an older text of the same file need never land
                replaced = true;
                break;
            }
        if (!replaced) _pending.push_back(std::move(job));
    }
    if (!_thread.joinable()) {
        try {
            // When no thread can start, the job runs on the caller's thread before Queue returns,
            // and the next Queue tries to start one again.
            _thread = std::thread([this] { RunWorker(); });
        } catch (const std::system_error&) {
            RunPending();
            return;
        }
    }
    _wake.notify_all();
}

void BackgroundFileWriter::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return _pending.empty() && !_writing; });
}

bool BackgroundFileWriter::PathWaiting(const std::string& path) const {
    // _writingPath keeps its value after a job ends, so it counts only while _writing is set.
    if (_writing && _writingPath == path) return true;
    for (const Job& job : _pending)
        if (job.path == path) return true;
    return false;
}

void BackgroundFileWriter::WaitUntilLanded(const std::string& path) {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this, &path] { return !PathWaiting(path); });
}

void BackgroundFileWriter::RunWorker() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
        if (_pending.empty()) return;  // stopping with nothing left to write
        // RunPending takes the mutex itself, and a std::mutex must not be locked twice by one
        // thread.
        lock.unlock();
        RunPending();
        lock.lock();
    }
}

void BackgroundFileWriter::RunPending() {
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_pending.empty()) return;
            job = std::move(_pending.front());
            _pending.pop_front();
            // Set in the same lock as the pop, so no waiter finds the job neither queued nor under
            // way.
            _writing = true;
            _writingPath = job.path;
        }
        if (job.task) {
            job.task();
        } else {
            std::string error;
            // An empty error tells done that the text landed, so a failure without a message is
            // given one.
            if (!FileSystem::WriteAllTextAtomic(job.path, job.text, &error, job.keepPreviousAs) && error.empty())
                error = "the write failed";
            if (job.done) job.done(error);
        }
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Cleared only after the task or done has returned, so neither may call WaitUntilIdle:
            // it would wait for itself.
            _writing = false;
        }
        _idle.notify_all();
    }
}

}  // namespace engine
