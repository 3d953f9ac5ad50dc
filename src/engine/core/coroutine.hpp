#pragma once
// Timed sequences: C++20 coroutines that run in steps across frames.
//
//   engine::Task Blink() {
//       co_await engine::Seconds(0.5);   // half a second of game time
//       co_await engine::NextFrame();     // the next frame's sequence phase
//       co_await engine::EndOfFrame();    // after this frame has been drawn
//       co_await engine::Until([&] { return done; });
//       co_await OtherSequence();         // runs inside this one until it ends
//   }
//   component->StartCoroutine(Blink());
//
// A started sequence is owned by the scheduler under its owner component and dies with it.
// Control passes between a sequence and the tasks it awaits through the scheduler, never by
// one coroutine resuming another from inside its own suspension, so the stack stays flat and
// no tail calls are needed (WebAssembly engines without them run it too).
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // libc++ 13 (the web build) keeps it here
#endif
#include <functional>
#include <memory>
#include <utility>

namespace engine {

#if __has_include(<coroutine>)
template <typename Promise = void>
using CoroutineHandleOf = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
#else
template <typename Promise = void>
using CoroutineHandleOf = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
#endif

class Scheduler;
struct CoroutineRecord;

class Task {
public:
    struct promise_type;
    using Handle = CoroutineHandleOf<promise_type>;

    // At its end a task hands control back to the sequence that awaited it.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        CoroutineHandleOf<> continuation;
        CoroutineRecord* record = nullptr;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs it as a part of the awaiting sequence: the scheduler resumes it
    // as soon as the awaiting one has suspended.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// What a suspended sequence waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Condition };

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Tells whether a started sequence still runs.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
    bool IsRunning() const {
        auto a = alive_.lock();
        return a && *a;
    }

private:
    std::weak_ptr<bool> alive_;
};

}  // namespace engine
