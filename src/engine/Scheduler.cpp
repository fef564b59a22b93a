#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpareRoom.h"
#include "engine/Time.h"

namespace engine {

// Rethrows only to learn the type for the log. Returning normally lets the coroutine go to its
// end, so the resume() in Advance does not throw and a waiting parent can go on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& e : _routines) Destroy(e);
    _routines.clear();
    _delayed.clear();
    _dueHeap.clear();
    _routinesByOwner.clear();
    _delayedByOwner.clear();
}

void Scheduler::Destroy(Entry& e) {
    // Goes from the innermost routine outwards, and reads each wait before its frame is freed,
    // because the wait lives in that frame's promise. The emptied stack then marks the entry as
    // finished for RunAll.
    for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) {
        // A child asked for but not yet on the stack belongs to its parent's wait.
        Routine::Wait& w = it->promise().wait;
        if (w.kind == Routine::WaitKind::Child && w.child) w.child.destroy();
        it->destroy();
    }
    e.stack.clear();
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return 0;
    Entry e;
    e.id = ++_nextId;
    e.stack.push_back(routine.Release());
    e.hasOwner = owner != nullptr;
    e.owner = owner;
    e.ownerKey = owner;
    _routines.push_back(std::move(e));
    // Copied because the first run below may itself start routines and advance _nextId.
    const RoutineHandle id = _nextId;
    if (owner) _routinesByOwner[owner].push_back(id);
    RunSlot(_routines.size() - 1, Phase::Start);
    return id;
}

void Scheduler::RunSlot(size_t index, Phase phase) {
    // The entry is moved to a local because the running routine may call Start, which can
    // reallocate _routines. The slot left behind keeps the id, so FindRoutine still works, and
    // collects any stop request in its cancel flag.
    Entry e = std::move(_routines[index]);
    _routines[index] = Entry{};
    _routines[index].id = e.id;
    _routines[index].advancing = true;
    Advance(index, e, phase);
    const bool cancel = _routines[index].cancel;  // the vector may have grown meanwhile
    _routines[index] = std::move(e);
    if (cancel) Destroy(_routines[index]);
}

void Scheduler::RunAll(Phase phase) {
    const size_t count = _routines.size();  // routines started meanwhile already ran up to their first wait
    for (size_t i = 0; i < count; ++i)
        if (!_routines[i].stack.empty()) RunSlot(i, phase);
    const size_t held = _routines.size();
    // Finished and stopped entries go only after the loop, since erasing inside it would shift the
    // indexes in use. Their ids leave the owner index in the same pass.
    std::erase_if(_routines, [this](const Entry& r) {
        if (!r.stack.empty()) return false;
        if (r.ownerKey) {
            auto owned = _routinesByOwner.find(r.ownerKey);
            if (owned != _routinesByOwner.end()) {
                std::erase(owned->second, r.id);
                if (owned->second.empty()) _routinesByOwner.erase(owned);
            }
        }
        return true;
    });
    ReleaseSpareRoom(_routines, held);
}

Scheduler::Entry* Scheduler::FindRoutine(RoutineHandle id) {
    auto it = std::lower_bound(_routines.begin(), _routines.end(), id,
                               [](const Entry& e, RoutineHandle h) { return e.id < h; });
    return it != _routines.end() && it->id == id ? &*it : nullptr;
}

const Scheduler::Entry* Scheduler::FindRoutine(RoutineHandle id) const {
    return const_cast<Scheduler*>(this)->FindRoutine(id);
}

void Scheduler::StopEntry(Entry& e) {
    // A coroutine may not be destroyed while it is executing, so a running one is only flagged;
    // Advance sees the flag at its next turn and RunSlot destroys the entry.
    if (e.advancing) e.cancel = true;
    else Destroy(e);
}

bool Scheduler::OwnerGone(const Entry& e) const {
    // hasOwner tells a routine started without an owner from one whose owner has since been
    // destroyed; in both cases the reference alone would be empty.
    if (!e.hasOwner) return false;
    Component* c = e.owner.Get();
    return !c || !c->gameObject().ActiveInHierarchy();
}

// Frame waits end on a later frame than the one they began in, whichever
// moment of that frame began them; fixed waits after a later fixed step.
void Scheduler::Advance(size_t index, Entry& e, Phase phase) {
    // Each turn deals with the innermost routine: drop it if done, enter its child, leave if its
    // wait is not over, or resume it. One call can therefore finish a child, continue its parent
    // and stop at the parent's next wait.
    while (!e.stack.empty()) {
        if (_routines[index].cancel) return;
        if (OwnerGone(e)) {
            Destroy(e);
            return;
        }
        Routine::Handle top = e.stack.back();
        if (top.done()) {
            top.destroy();
            e.stack.pop_back();
            if (!e.stack.empty()) e.stack.back().promise().wait = {};  // the parent goes on now
            continue;
        }
        Routine::Wait& w = top.promise().wait;
        if (w.kind == Routine::WaitKind::Child) {
            Routine::Handle child = w.child;
            // From here the stack owns the child. Leaving the Child wait in place would make
            // Destroy free it twice.
            w = {};
            w.kind = Routine::WaitKind::Frame;  // placeholder; replaced when the child ends
            e.stack.push_back(child);
            e.suspended = false;
            continue;  // run the child at once up to its first wait
        }
        // Stamped once per wait; stamping again on each pass would keep pushing the end away. A
        // 0.5 second wait first seen at game time 2.0 gets resumeAt 2.5 and keeps it.
        if (!e.suspended && w.kind != Routine::WaitKind::None) {
            e.suspended = true;
            e.suspendedFrame = _time.FrameCount();
            e.suspendedFixedTime = _time.FixedTime();
            if (w.kind == Routine::WaitKind::Seconds) e.resumeAt = _time.GameTime() + w.seconds;
            if (w.kind == Routine::WaitKind::Realtime) e.resumeAt = _time.UnscaledTime() + w.seconds;
        }
        // False during Start and fixed passes, so time, frame and condition waits end only in
        // AfterUpdate. Requiring a newer frame also stops a routine that waits one frame in a loop
        // from spinning here: a wait begun in frame 10 ends in frame 11 at the earliest, even one
        // of 0 seconds.
        const bool laterFrame = phase == Phase::Frame && _time.FrameCount() > e.suspendedFrame;
        bool ready = false;
        switch (w.kind) {
            case Routine::WaitKind::None: ready = true; break;
            case Routine::WaitKind::Child: break;  // handled above
            case Routine::WaitKind::Seconds: ready = laterFrame && _time.GameTime() + 1e-9 >= e.resumeAt; break;
            case Routine::WaitKind::Realtime: ready = laterFrame && _time.UnscaledTime() + 1e-9 >= e.resumeAt; break;
            case Routine::WaitKind::Frame: ready = laterFrame; break;
            case Routine::WaitKind::Fixed:
                ready = phase == Phase::Fixed && _time.FixedTime() > e.suspendedFixedTime + 1e-9;
                break;
            case Routine::WaitKind::Until:
            case Routine::WaitKind::While: {
                if (!laterFrame) break;
                bool holds = false;
                try {  // a throwing condition ends its routine, as a throw inside the routine would
                    // An empty condition counts as false, so Until goes on waiting and While ends.
                    holds = w.condition && w.condition();
                } catch (const std::exception& ex) {
                    Log::Error(std::string("routine stopped by its wait condition: ") + ex.what());
                    Destroy(e);
                    return;
                }
                ready = w.kind == Routine::WaitKind::Until ? holds : !holds;
                break;
            }
        }
        if (!ready) return;
        // Cleared before the resume, because the routine stores its next wait in the same place
        // while it runs.
        w = {};
        e.suspended = false;
        top.resume();
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    // Unknown, already removed and 0 handles find no entry and are ignored; ids start at 1.
    if (Entry* e = FindRoutine(handle)) StopEntry(*e);
}

void Scheduler::StopAllOwnedBy(const Component* owner) {
    if (!owner) {  // routines without an owner are not indexed
        for (auto& e : _routines)
            if (!e.ownerKey) StopEntry(e);
        return;
    }
    auto owned = _routinesByOwner.find(owner);
    if (owned == _routinesByOwner.end()) return;
    for (RoutineHandle id : owned->second)
        if (Entry* e = FindRoutine(id)) StopEntry(*e);
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = FindRoutine(handle);
    // A running routine's slot has an empty stack, as its entry is moved out, so advancing has to
    // be tested as well.
    return e && !e->cancel && (e->advancing || !e->stack.empty());
}

size_t Scheduler::RoutineCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](const Entry& e) {
        return !e.cancel && (e.advancing || !e.stack.empty());
    }));
}

void Scheduler::AfterFixedStep() { RunAll(Phase::Fixed); }

void Scheduler::AfterUpdate() {
    RunAll(Phase::Frame);

    // Delayed calls due by now, in the order they fall due (ties: first asked
    // first); calls asked for meanwhile wait for a later frame. Each is looked
    // up again before it runs, so that an earlier call can still cancel it.
    const double now = _time.GameTime();
    const size_t held = _dueHeap.size();
    std::vector<std::uint64_t> due;
    while (!_dueHeap.empty() && _dueHeap.front().at <= now + 1e-9) {
        std::pop_heap(_dueHeap.begin(), _dueHeap.end(), std::greater<>{});
        due.push_back(_dueHeap.back().order);
        _dueHeap.pop_back();
    }
    for (std::uint64_t order : due) {
        auto it = _delayed.find(order);
        if (it == _delayed.end()) continue;  // cancelled
        const bool ownerGone = it->second.hasOwner && !it->second.owner;
        std::function<void()> call = std::move(it->second.call);  // the call may add more
        std::string name = std::move(it->second.name);
        ForgetDelayed(it);  // done: IsInvoking no longer reports it
        if (ownerGone) continue;
        try {  // like a component's moment: logged, and the other calls still run
            call();
        } catch (const std::exception& ex) {
            Log::Error("delayed call " + name + ": " + ex.what());
        }
    }
    CompactDueHeap();
    ReleaseSpareRoom(_dueHeap, held);
}

void Scheduler::ForgetDelayed(std::unordered_map<std::uint64_t, Delayed>::iterator it) {
    auto owned = _delayedByOwner.find(it->second.ownerKey);
    if (owned != _delayedByOwner.end()) {
        std::vector<std::uint64_t>& orders = owned->second;
        const size_t slot = it->second.ownerSlot;
        if (slot + 1 != orders.size()) {
            orders[slot] = orders.back();
            _delayed.find(orders[slot])->second.ownerSlot = slot;
        }
        orders.pop_back();
        if (orders.empty()) _delayedByOwner.erase(owned);
    }
    _delayed.erase(it);
}

// Entries of cancelled calls are dropped once they are the heap's majority, so
// its size stays within twice the pending calls at a cost spread over the
// cancels that made them.
void Scheduler::CompactDueHeap() {
    constexpr size_t kAlwaysKept = 64;
    if (_dueHeap.size() <= kAlwaysKept || _dueHeap.size() <= 2 * _delayed.size()) return;
    std::erase_if(_dueHeap, [this](const Due& d) { return !_delayed.contains(d.order); });
    std::make_heap(_dueHeap.begin(), _dueHeap.end(), std::greater<>{});
    if (_delayed.size() < _delayed.bucket_count() / 8) _delayed.rehash(0);  // a burst's buckets go back
}

void Scheduler::Invoke(const std::string& name, float delaySeconds, std::function<void()> call, Component* owner) {
    const std::uint64_t order = _nextOrder++;
    Delayed d;
    d.name = name;
    d.call = std::move(call);
    d.hasOwner = owner != nullptr;
    d.owner = owner;
    d.ownerKey = owner;
    std::vector<std::uint64_t>& orders = _delayedByOwner[owner];
    d.ownerSlot = orders.size();
    orders.push_back(order);
    _delayed.emplace(order, std::move(d));
    _dueHeap.push_back({_time.GameTime() + std::max(0.0f, delaySeconds), order});
    std::push_heap(_dueHeap.begin(), _dueHeap.end(), std::greater<>{});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
    auto owned = _delayedByOwner.find(owner);
    if (owned == _delayedByOwner.end()) return;
    const std::vector<std::uint64_t> orders = owned->second;  // forgetting one reorders the list, or drops it
    for (std::uint64_t order : orders) {
        auto it = _delayed.find(order);
        if (it != _delayed.end() && (name.empty() || it->second.name == name)) ForgetDelayed(it);
    }
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
    auto owned = _delayedByOwner.find(owner);
    if (owned == _delayedByOwner.end()) return false;
    for (std::uint64_t order : owned->second) {
        auto it = _delayed.find(order);
        if (it != _delayed.end() && (name.empty() || it->second.name == name)) return true;
    }
    return false;
}

}  // namespace engine
