#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tb {

class Component;
struct RoutineTask;

// A routine: a C++20 coroutine that runs across frames, timed by the scene clock and
// owned by the component that started it. It runs at once up to its first wait:
//
//   Routine NewPlayer::FailedMount_CO() {
//       body->isKinematic = true;
//       co_await WaitForSeconds{0.2f};
//       body->isKinematic = false;
//   }
//
// `co_await OtherRoutine()` runs another routine inside this one and resumes when it
// ends, in the same frame. Frames are allocated when the routine is created; resuming
// never allocates.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    // Hands the coroutine frame over (to the scheduler).
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, Task, Signal };

// The scheduler's record of one started routine.
struct RoutineTask {
    Routine::Handle top;
    std::coroutine_handle<> current;
    Component* owner = nullptr;
    std::string name;
    uint64_t id = 0;
    WaitKind wait = WaitKind::None;
    int frame = 0;          // frame in which the wait began
    float until = 0.0f;     // for timed waits
    uint64_t waitTask = 0;  // for Task waits
    std::function<bool()> predicate;
    bool woken = false;     // Signal waits: set by the signal
    bool done = false;
    bool stopped = false;
};

// Handle to a started routine: stops it or is awaited. Reads as finished once the
// routine ends or is stopped.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const Coroutine&) const = default;

    // Waits until the routine ends (checked once per frame with the other waits).
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    uint64_t id_ = 0;
};

// Waits n seconds of game time (stretched by the time scale; frozen while it is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits n seconds of unscaled time (runs on while the game is paused by time scale 0).
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering and before destruction.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after Update) in which the predicate holds; checked from
// the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// A one-shot completion that routines can wait for, for facilities that finish work
// elsewhere in the frame (a tween completing). Waiters resume in the same frame, right
// after the facility that signalled has run its step.
class RoutineSignal {
public:
    RoutineSignal();
    void Fire();
    bool fired() const { return state_->fired; }

    bool await_ready() const noexcept { return state_->fired; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

private:
    struct State {
        bool fired = false;
        std::vector<uint64_t> waiters;
    };
    std::shared_ptr<State> state_;
};

}  // namespace tb
