#pragma once
// Multicast events: handlers receive the sender and an argument record and are
// called in the order they were added. A handler added while the event is being
// raised is first called on the next raise; a handler removed while it is being
// raised is not called after its removal.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

struct EventArgs {};  // the empty argument record

using HandlerId = std::uint64_t;

template <typename Args = EventArgs>
class Event {
public:
    using Handler = std::function<void(const void* sender, const Args& args)>;

    HandlerId Add(Handler handler) {
        Entry entry;
        entry.handler = std::make_unique<Handler>(std::move(handler));
        return Push(std::move(entry));
    }

    // A method of a scene object as the handler, skipped once the object is
    // gone. It needs no handler object of its own, so a raise that walks
    // thousands of events of this kind touches little more than the listeners.
    template <auto Method, typename T>
    HandlerId Add(T& listener) {
        Entry entry;
        entry.listener = Ref<Object>(&listener);
        entry.callListener = [](Object& object, const void* sender, const Args& args) {
            (static_cast<T&>(object).*Method)(sender, args);
        };
        return Push(std::move(entry));
    }

    // Removes one handler; an unknown or already removed id is ignored.
    void Remove(HandlerId id) {
        for (size_t i = 0; i < _count; ++i) {
            if (At(i).id == id) {
                At(i).id = kRemoved;
                _dirty = true;
            }
        }
        Compact();
    }

    void Clear() {
        for (size_t i = 0; i < _count; ++i) At(i).id = kRemoved;
        _dirty = true;
        Compact();
    }

    // A handler that throws stops the raise; the exception goes to the raiser.
    void Raise(const void* sender, const Args& args = Args{}) {
        const size_t count = _count;  // handlers added from here on wait
        RaiseScope scope(*this);
        for (size_t i = 0; i < count && i < _count; ++i) {
            if (At(i).id != kRemoved) Call(At(i), sender, args);
        }
    }

    // The same raise one handler at a time, for callers that walk long chains
    // of events on a work list instead of recursing: BeginRaise fixes which
    // handlers this raise calls, RaiseNext calls the next live one (false when
    // none is left), EndRaise closes it, also after a handler has thrown.
    struct RaiseCursor {
        std::uint32_t next = 0;
        std::uint32_t count = 0;
    };
    RaiseCursor BeginRaise() {
        ++_raising;
        return RaiseCursor{0, static_cast<std::uint32_t>(_count)};
    }
    bool RaiseNext(RaiseCursor& cursor, const void* sender, const Args& args) {
        while (cursor.next < cursor.count && cursor.next < _count) {
            const Entry& entry = At(cursor.next++);
            if (entry.id == kRemoved) continue;
            Call(entry, sender, args);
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
        for (size_t i = 0; i < _count; ++i) n += At(i).id != kRemoved ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    static constexpr HandlerId kRemoved = 0;  // ids count from 1

    // Either a general handler or a listener's method (then `handler` is empty).
    struct Entry {
        HandlerId id = kRemoved;
        // On the heap so that it stays put while it runs, even if it adds
        // handlers and the entries move.
        std::unique_ptr<Handler> handler;
        Ref<Object> listener;
        void (*callListener)(Object& listener, const void* sender, const Args& args) = nullptr;
    };

    // Removed entries are only erased once no raise is running, but an Add
    // from inside a handler may move entries: nothing reads the entry once
    // the call has begun.
    static void Call(const Entry& entry, const void* sender, const Args& args) {
        if (entry.handler) {
            Handler* handler = entry.handler.get();
            (*handler)(sender, args);
        } else if (Object* listener = entry.listener.Get()) {
            entry.callListener(*listener, sender, args);
        }
    }

    // Most events have a handler or two; keeping those in the event itself
    // spares a raise the cache miss of a separate block.
    static constexpr size_t kInlineEntries = 2;
    Entry& At(size_t i) { return i < kInlineEntries ? _first[i] : _more[i - kInlineEntries]; }
    const Entry& At(size_t i) const { return i < kInlineEntries ? _first[i] : _more[i - kInlineEntries]; }

    HandlerId Push(Entry entry) {
        entry.id = ++_nextId;
        if (_count < kInlineEntries) _first[_count] = std::move(entry);
        else _more.push_back(std::move(entry));
        ++_count;
        return _nextId;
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
        size_t kept = 0;
        for (size_t i = 0; i < _count; ++i) {
            if (At(i).id == kRemoved) continue;
            if (kept != i) At(kept) = std::move(At(i));
            ++kept;
        }
        for (size_t i = kept; i < _count && i < kInlineEntries; ++i) _first[i] = Entry{};
        _more.resize(kept > kInlineEntries ? kept - kInlineEntries : 0);
        _count = kept;
        _dirty = false;
    }

    size_t _count = 0;
    int _raising = 0;
    bool _dirty = false;
    std::array<Entry, kInlineEntries> _first;
    std::vector<Entry> _more;
    HandlerId _nextId = 0;
};

}  // namespace engine
