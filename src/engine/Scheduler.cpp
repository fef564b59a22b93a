/*
 * Drives routines and timed calls from the frame loop. Start, AfterFixedStep and AfterUpdate all
 * reach Advance through RunSlot, and Advance resumes the innermost routine of an entry until it
 * meets a wait that is not yet over. Stops and cancels may come from inside running code, so they
 * flag or empty entries, and the sweeps ending RunAll and AfterUpdate remove them. Ids and order
 * numbers grow with each addition, which keeps both lists sorted for binary search.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>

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

Scheduler::Delayed* Scheduler::FindDelayed(std::uint64_t order) {
    auto it = std::lower_bound(_delayed.begin(), _delayed.end(), order,
                               [](const Delayed& d, std::uint64_t o) { return d.order < o; });
    return it != _delayed.end() && it->order == order ? &*it : nullptr;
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
    // first). Each is looked up again before it runs, so that an earlier call
    // can still cancel it.
    const double now = _time.GameTime();
    // Collected after the routines ran, so a zero-delay call they asked for still runs in this
    // pass. One asked for by a delayed call is not in this list and waits for a later AfterUpdate.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (auto& d : _delayed)
        if (!d.cancelled && d.dueAt <= now + 1e-9) due.emplace_back(d.dueAt, d.order);
    std::sort(due.begin(), due.end());
    for (auto& [at, order] : due) {
        // The list stays sorted by order (appended in order, erased in place),
        // so thousands of calls due at once are found without a scan each.
        auto it = std::lower_bound(_delayed.begin(), _delayed.end(), order,
                                   [](const Delayed& d, std::uint64_t o) { return d.order < o; });
        if (it == _delayed.end() || it->order != order || it->cancelled) continue;
        it->cancelled = true;  // done: IsInvoking no longer reports it
        if (it->hasOwner && !it->owner) continue;
        std::function<void()> call = std::move(it->call);  // the call may add more and move the list
        // Copied for the log, since the call may reallocate _delayed and leave the iterator
        // dangling.
        const std::string name = it->name;
        try {  // like a component's moment: logged, and the other calls still run
            call();
        } catch (const std::exception& ex) {
            Log::Error("delayed call " + name + ": " + ex.what());
        }
    }
    const size_t held = _delayed.size();
    std::erase_if(_delayed, [this](const Delayed& d) {
        if (!d.cancelled) return false;
        auto owned = _delayedByOwner.find(d.ownerKey);
        if (owned != _delayedByOwner.end()) {
            std::erase(owned->second, d.order);
            if (owned->second.empty()) _delayedByOwner.erase(owned);
        }
        return true;
    });
    ReleaseSpareRoom(_delayed, held);
}

void Scheduler::Invoke(const std::string& name, float delaySeconds, std::function<void()> call, Component* owner) {
    Delayed d;
    d.name = name;
    // A negative delay counts as zero: at game time 10, a delay of -2 is due at 10.
    d.dueAt = _time.GameTime() + std::max(0.0f, delaySeconds);
    d.call = std::move(call);
    d.hasOwner = owner != nullptr;
    d.owner = owner;
    d.ownerKey = owner;
    d.order = _nextOrder++;
    // Calls without an owner are indexed under the null key, unlike routines, so CancelInvoke and
    // IsInvoking find them with a null owner.
    _delayedByOwner[owner].push_back(d.order);
    _delayed.push_back(std::move(d));
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
    auto owned = _delayedByOwner.find(owner);
    if (owned == _delayedByOwner.end()) return;
    // Only flags the calls, so it can be used from inside a delayed call while AfterUpdate is
    // working through its due list; the sweep there erases them.
    for (std::uint64_t order : owned->second)
        if (Delayed* d = FindDelayed(order); d && (name.empty() || d->name == name)) d->cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
    auto owned = _delayedByOwner.find(owner);
    if (owned == _delayedByOwner.end()) return false;
    for (std::uint64_t order : owned->second) {
        const Delayed* d = const_cast<Scheduler*>(this)->FindDelayed(order);
        if (d && !d->cancelled && (name.empty() || d->name == name)) return true;
    }
    return false;
}

}  // namespace engine
