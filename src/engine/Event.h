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
        Entry entry;
        entry.id = ++_nextId;
        entry.handler = std::make_unique<Handler>(std::move(handler));
        _entries.push_back(std::move(entry));
        return _nextId;
    }

    // Removes one handler; an unknown or already removed id is ignored.
    void Remove(HandlerId id) {
        for (Entry& entry : _entries) {
            if (entry.id == id) {
                entry.id = kRemoved;
                _dirty = true;
            }
        }
        Compact();
    }

    void Clear() {
        for (Entry& entry : _entries) entry.id = kRemoved;
        _dirty = true;
        Compact();
    }

    // A handler that throws stops the raise; the exception goes to the raiser.
    void Raise(const void* sender, const Args& args = Args{}) {
        const size_t count = _entries.size();  // handlers added from here on wait
        RaiseScope scope(*this);
        for (size_t i = 0; i < count && i < _entries.size(); ++i) {
            if (_entries[i].id != kRemoved) Call(_entries[i], sender, args);
        }
    }

    size_t Count() const {
        size_t n = 0;
        for (const Entry& entry : _entries) n += entry.id != kRemoved ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    static constexpr HandlerId kRemoved = 0;  // ids count from 1

    struct Entry {
        HandlerId id = kRemoved;
        // On the heap so that it stays put while it runs, even if it adds
        // handlers and the entries move.
        std::unique_ptr<Handler> handler;
    };

    // Removed entries are only erased once no raise is running, but an Add
    // from inside a handler may move entries: nothing reads the entry once
    // the call has begun.
    static void Call(const Entry& entry, const void* sender, const Args& args) {
        Handler* handler = entry.handler.get();
        if (handler && *handler) (*handler)(sender, args);
    }

    // Keeps the raise count right even when a handler throws.
    struct RaiseScope {
        explicit RaiseScope(Event& e) : event(e) { ++event._raising; }
        ~RaiseScope() {
            --event._raising;
            event.Compact();
        }
        Event& event;
    };

    // Drops removed entries, keeping the order of the others, and lets go of
    // what their handlers hold.
    void Compact() {
        if (_raising > 0 || !_dirty) return;
        std::erase_if(_entries, [](const Entry& entry) { return entry.id == kRemoved; });
        _dirty = false;
    }

    std::vector<Entry> _entries;
    int _raising = 0;
    bool _dirty = false;
    HandlerId _nextId = 0;
};

}  // namespace engine
