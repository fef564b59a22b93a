#pragma once
// Runs routines and delayed calls for the frame loop. Each has an optional
// owner component: a routine stops when its owner is destroyed or deactivated,
// a delayed call when its owner is destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class Component;
class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : _time(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Routine routine, Component* owner = nullptr);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RoutineCount() const;

    void Invoke(const std::string& name, float delaySeconds, std::function<void()> call, Component* owner = nullptr);
    void CancelInvoke(const Component* owner, const std::string& name);  // empty name: all of owner's
    bool IsInvoking(const Component* owner, const std::string& name) const;

    // Frame loop hooks.
    void AfterFixedStep();
    void AfterUpdate();  // resumes due routines, then runs due delayed calls
    void Clear();

private:
    struct Entry {
        RoutineHandle id;
        std::vector<Routine::Handle> stack;  // innermost routine last
        bool hasOwner = false;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        bool suspended = false;  // the innermost routine waits; the stamps below say since when
        long suspendedFrame = 0;
        double suspendedFixedTime = 0;
        double resumeAt = 0;
        bool advancing = false;  // moved out while it runs; its slot holds the place
        bool cancel = false;     // stop asked for while it runs
    };
    struct Delayed {
        std::string name;
        std::function<void()> call;
        bool hasOwner = false;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;
        size_t ownerSlot = 0;  // its place in _delayedByOwner[ownerKey]
    };
    // When a pending call falls due; the heap's least is the next to run
    // (ties: the first asked). A cancelled call's entry stays until it comes
    // up or the heap is compacted.
    struct Due {
        double at;
        std::uint64_t order;
        bool operator>(const Due& o) const { return at != o.at ? at > o.at : order > o.order; }
    };

    enum class Phase { Start, Frame, Fixed };
    void Advance(size_t index, Entry& e, Phase phase);
    void RunSlot(size_t index, Phase phase);
    void RunAll(Phase phase);
    bool OwnerGone(const Entry& e) const;
    Entry* FindRoutine(RoutineHandle id);
    const Entry* FindRoutine(RoutineHandle id) const;
    void ForgetDelayed(std::unordered_map<std::uint64_t, Delayed>::iterator it);
    void CompactDueHeap();
    void StopEntry(Entry& e);
    void Destroy(Entry& e);

    const Time& _time;
    std::vector<Entry> _routines;
    // Pending calls by order asked, each once in the due heap; found, added
    // and removed at a cost that does not depend on how many are pending.
    std::unordered_map<std::uint64_t, Delayed> _delayed;
    std::vector<Due> _dueHeap;
    // Pending work by owner (unowned calls under nullptr), so that a destroyed
    // component's work is found without a scan. Routine ids stay sorted; call
    // orders are in no order (removed by swapping with the last).
    std::unordered_map<const Component*, std::vector<RoutineHandle>> _routinesByOwner;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> _delayedByOwner;
    RoutineHandle _nextId = 0;
    std::uint64_t _nextOrder = 0;
};

}  // namespace engine
