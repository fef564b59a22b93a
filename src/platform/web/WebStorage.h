#pragma once
// The data folder in the browser: emscripten's IDBFS, a folder in memory
// copied to and from IndexedDB. It is loaded once before the game starts and
// flushed after every atomic write (and when the tab is hidden). A flush is
// one IndexedDB transaction, so a tab closed during it leaves the store as
// it was before: the last whole save, never half of one.
#include <functional>
#include <string>

namespace platform {

class WebStorage {
public:
    static constexpr const char* kFolder = "/data";

    // Mounts and loads the folder, then calls ready: persistent is false when
    // the browser denies IndexedDB (private mode); the game then runs from
    // memory and the page says once that nothing is kept.
    static void Mount(std::function<void(bool persistent)> ready);
    // Copies one file of the folder (just written whole) to IndexedDB.
    static void Store(const std::string& path);
    // Copies the folder to IndexedDB; a flush asked for while one runs
    // follows it. A failure (storage full) is told to the player once.
    static void Flush();
    static bool Persistent();
};

}  // namespace platform
