#pragma once
// Multicast events: handlers receive the sender and an argument record and are
// called in the order they were added. A handler added while the event is being
// raised is first called on the next raise; a handler removed while it is being
// raised is not called after its removal.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct EventArgs {};  // the empty argument record

using HandlerId = std::uint64_t;

template <typename Args = EventArgs>
class Event {
public:
    using Handler = std::function<void(const void* sender, const Args& args)>;

    HandlerId Add(Handler handler) {
        HandlerId id = ++_nextId;
        _entries.push_back(Entry{id, std::make_shared<Handler>(std::move(handler)), true});
        return id;
    }

    // Removes one handler; an unknown or already removed id is ignored.
    void Remove(HandlerId id) {
        for (auto& e : _entries) {
            if (e.id == id && e.live) {
                e.live = false;
                _dirty = true;
            }
        }
        Compact();
    }

    void Clear() {
        for (auto& e : _entries) e.live = false;
        _dirty = true;
        Compact();
    }

    // A handler that throws stops the raise; the exception goes to the raiser.
    void Raise(const void* sender, const Args& args = Args{}) {
        const size_t count = _entries.size();  // handlers added from here on wait
        RaiseScope scope(*this);
        for (size_t i = 0; i < count && i < _entries.size(); ++i) {
            if (!_entries[i].live) continue;
            // Entries are only erased once no raise is running, so the handler
            // outlives its call even if it clears the event or adds to it.
            Handler* handler = _entries[i].handler.get();
            (*handler)(sender, args);
        }
    }

    // The same raise one handler at a time, for callers that walk long chains
    // of events on a work list instead of recursing: BeginRaise fixes which
    // handlers this raise calls, RaiseNext calls the next live one (false when
    // none is left), EndRaise closes it, also after a handler has thrown.
    struct RaiseCursor {
        size_t next = 0;
        size_t count = 0;
    };
    RaiseCursor BeginRaise() {
        ++_raising;
        return RaiseCursor{0, _entries.size()};
    }
    bool RaiseNext(RaiseCursor& cursor, const void* sender, const Args& args) {
        while (cursor.next < cursor.count && cursor.next < _entries.size()) {
            const Entry& entry = _entries[cursor.next++];
            if (!entry.live) continue;
            Handler* handler = entry.handler.get();
            (*handler)(sender, args);
            return true;
        }
        return false;
    }
    void EndRaise() {
        --_raising;
        Compact();
    }

    size_t Count() const {
        size_t n = 0;
        for (auto& e : _entries) n += e.live ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<Handler> handler;
        bool live;
    };

    // Keeps the raise count right even when a handler throws.
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event._raising; }
        ~RaiseScope() {
            --event._raising;
            event.Compact();
        }
        Event& event;
    };

    void Compact() {
        if (_raising > 0 || !_dirty) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.live; });
        _dirty = false;
    }

    std::vector<Entry> _entries;
    HandlerId _nextId = 0;
    int _raising = 0;
    bool _dirty = false;
};

}  // namespace engine
