#include "engine/BackgroundFileWriter.h"

#include <system_error>
#include <utility>

#include "engine/FileSystem.h"

namespace engine {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void BackgroundFileWriter::Write(std::string path, std::string text, std::string keepPreviousAs) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        Job job{std::move(path), std::move(text), std::move(keepPreviousAs)};
        bool replaced = false;
        for (Job& waiting : _pending)
            if (waiting.path == job.path) {
                waiting = std::move(job);  // an older text of the same file need never land
                replaced = true;
                break;
            }
        if (!replaced) _pending.push_back(std::move(job));
    }
    if (!_thread.joinable()) {
        try {
            _thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            RunPending();
            return;
        }
    }
    _wake.notify_all();
}

std::optional<std::string> BackgroundFileWriter::TakeResult(bool wait, bool& anyResult) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (wait) _idle.wait(lock, [this] { return _pending.empty() && !_writing; });
    anyResult = std::exchange(_finished, false);
    return std::exchange(_failure, std::nullopt);
}

void BackgroundFileWriter::Run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
        if (_pending.empty()) return;  // stopping with nothing left to write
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
            _writing = true;
        }
        std::string error;
        const bool ok = FileSystem::WriteAllTextAtomic(job.path, job.text, &error, job.keepPreviousAs);
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _writing = false;
            _finished = true;
            if (ok) _failure.reset();
            else _failure = error;
        }
        _idle.notify_all();
    }
}

}  // namespace engine
