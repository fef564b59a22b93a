/*
 * Lets a coroutine state what it waits for and leaves the decision when to continue to the code
 * that resumes it. Each co_await passes through an await_transform overload, which records the
 * wait in the promise and suspends. A Routine owns the coroutine's frame and destroys it unless
 * Release has handed it on.
 */
#pragma once
// Routines: waits written as C++ coroutines and resumed by the frame loop.
//
//   Routine FadeOut() {
//       co_await WaitForSeconds{0.5f};
//       co_await NextFrame{};
//       co_await WaitUntil{[&] { return done; }};
//       co_await OtherRoutine();  // runs it to its end first
//   }
//
// The coroutine header is included only here: libc++ 13 (emscripten's)
// still keeps it under experimental/.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <cstdint>
#include <functional>

namespace engine {

using RoutineHandle = std::uint64_t;

struct WaitForSeconds { float seconds; };          // game time (scaled)
struct WaitForSecondsRealtime { float seconds; };  // unscaled time
struct NextFrame {};                                // resume on the next frame
struct WaitForFixedUpdate {};                       // resume after the next fixed step
// The condition is called while the routine is suspended, so whatever it captures by reference
// must live until the wait ends.
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

class Routine {
public:
    // Declared ahead of its body because Handle, and through it Wait, needs the name first.
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Realtime, Frame, Fixed, Until, While, Child };
    // The kind tells which field counts: seconds for Seconds and Realtime, condition for Until and
    // While, child for Child.
    struct Wait {
        WaitKind kind = WaitKind::None;
        float seconds = 0;
        std::function<bool()> condition;
        Handle child;
    };

    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Calling a routine function runs none of its body until the first resume. Reference
        // parameters must still be alive then.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame after the body ends, so the handle can still be asked whether it is
        // done; the frame must then be destroyed explicitly.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            // Never ready, so even a wait of 0 seconds suspends.
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        // Because the promise has await_transform, a co_await on a type without a matching
        // overload does not compile.
        Suspend await_transform(WaitForSeconds w) { return Set({WaitKind::Seconds, w.seconds, {}, {}}); }
        Suspend await_transform(WaitForSecondsRealtime w) { return Set({WaitKind::Realtime, w.seconds, {}, {}}); }
        Suspend await_transform(NextFrame) { return Set({WaitKind::Frame, 0, {}, {}}); }
        Suspend await_transform(WaitForFixedUpdate) { return Set({WaitKind::Fixed, 0, {}, {}}); }
        Suspend await_transform(WaitUntil w) { return Set({WaitKind::Until, 0, std::move(w.condition), {}}); }
        Suspend await_transform(WaitWhile w) { return Set({WaitKind::While, 0, std::move(w.condition), {}}); }
        // The child's frame moves into the wait as a bare handle, which frees nothing by itself:
        // whoever takes the wait must destroy it.
        Suspend await_transform(Routine&& child) { return Set({WaitKind::Child, 0, {}, child.Release()}); }

    private:
        Suspend Set(Wait w) {
            // Replaces the whole wait, so no condition or child handle of the previous one is left
            // behind.
            wait = std::move(w);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other.Release()) {}
    Routine& operator=(Routine&& other) noexcept {
        // Without this check, assigning a routine to itself would destroy the frame it should
        // keep.
        if (this != &other) {
            Destroy();
            _handle = other.Release();
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    // Gives up ownership: Valid() turns false, the destructor does nothing, and the caller must
    // destroy the frame.
    Handle Release() {
        Handle h = _handle;
        _handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : _handle(h) {}
    void Destroy() {
        // Runs the destructors of the routine's locals. The coroutine must be suspended at this
        // point, so a routine may not destroy its own frame while it runs.
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

}  // namespace engine
