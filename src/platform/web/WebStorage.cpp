/*
 * Keeps the data folder in IndexedDB. Mount stores the callback and starts the load; the result
 * comes back through hexvale_storage_loaded, which sets g_persistent and then runs the callback.
 * Store and Flush do nothing until that flag is true, so a folder that was not loaded is not
 * written over the store. Failed writes are reported through hexvale_storage_failed.
 */
#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/Log.h"
#include "platform/web/WebPage.h"
#include "texts/Language.h"

namespace platform {
namespace {

std::function<void(bool)> g_ready;
bool g_persistent = false;
bool g_told = false;

void TellNotKept(const std::string& why) {
    engine::Log::Warning("the data folder is not kept: " + why);
    // Each failure is logged, but the player sees the notice once per run.
    if (g_told) return;
    g_told = true;
    WebPage::ShowNotice(texts::Get(texts::TextId::StorageOff));
}

}  // namespace
}  // namespace platform

extern "C" {
EMSCRIPTEN_KEEPALIVE void hexvale_storage_loaded(int persistent) {
    platform::g_persistent = persistent != 0;
    if (!platform::g_persistent) platform::TellNotKept("IndexedDB is not available");
    // Emptied before the call, so ready runs at most once per Mount even if the load reports
    // twice.
    if (auto ready = std::exchange(platform::g_ready, {})) ready(platform::g_persistent);
}
EMSCRIPTEN_KEEPALIVE void hexvale_storage_failed() { platform::TellNotKept("IndexedDB refused the write"); }
}

namespace platform {
namespace {

EM_JS(void, MountIdbfs, (const char* folder), {
    var path = UTF8ToString(folder);
    try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        // The game still needs the folder in memory. If the first mkdir had already made it, this
        // one throws and is ignored.
        try { FS.mkdir(path); } catch (ignored) {}
        _hexvale_storage_loaded(0);
        return;
    }
    try {
        // true copies from IndexedDB into memory; SyncToIndexedDb passes false for the other
        // direction.
        FS.syncfs(true, function(err) { _hexvale_storage_loaded(err ? 0 : 1); });
    } catch (e) {
        _hexvale_storage_loaded(0);
    }
});

// One sync runs at a time. Requests made meanwhile only set again, so three calls during a run
// lead to one further run that picks up all their changes.
EM_JS(void, SyncToIndexedDb, (), {
    var state = Module.hexvaleSync || (Module.hexvaleSync = { running: false, again: false });
    if (state.running) { state.again = true; return; }
    state.running = true;
    var run = function() {
        try {
            FS.syncfs(false, function(err) {
                if (err) _hexvale_storage_failed();
                if (state.again) { state.again = false; run(); } else { state.running = false; }
            });
        } catch (e) {
            state.running = false;
            _hexvale_storage_failed();
        }
    };
    run();
});

// One file straight to IndexedDB, its temporary file's entry dropped, in one
// transaction issued before this returns: it also completes when the write
// came from the page going away, where a whole-folder sync (which first reads
// the store) would never reach its writes.
EM_JS(void, StoreFile, (const char* folder, const char* file, const char* temporary), {
    var db = IDBFS.dbs[UTF8ToString(folder)];
    if (!db) return;
    var path = UTF8ToString(file);
    var temp = UTF8ToString(temporary);
    try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        // preventDefault keeps a failed request from aborting the whole transaction, so the other
        // request can still complete.
        transaction.onerror = function(e) { e.preventDefault(); _hexvale_storage_failed(); };
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        IDBFS.loadLocalEntry(path, function(err, entry) {
            if (err) return;
            store.put(entry, path);
        });
        store.delete(temp);
        // Both requests are queued by now, as IDBFS calls the loadLocalEntry callback before it
        // returns; after commit the transaction accepts no more.
        if (transaction.commit) transaction.commit();
    } catch (e) {
        _hexvale_storage_failed();
    }
});

}  // namespace

void WebStorage::Store(const std::string& path) {
    if (g_persistent) StoreFile(kFolder, path.c_str(), (path + ".tmp").c_str());
}

void WebStorage::Mount(std::function<void(bool persistent)> ready) {
    g_ready = std::move(ready);
    MountIdbfs(kFolder);
}

void WebStorage::Flush() {
    if (g_persistent) SyncToIndexedDb();
}

bool WebStorage::Persistent() { return g_persistent; }

}  // namespace platform
