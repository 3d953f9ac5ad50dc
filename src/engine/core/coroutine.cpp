/*
 * Connects coroutines to the scheduler. Awaiting a wait object files the sequence with the
 * scheduler under a wait kind, while awaiting a Task or reaching its end only changes which handle
 * the shared record names next.
 */
#include "engine/core/coroutine.hpp"

#include <exception>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {

void Task::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(Log::Format("a timed sequence failed: ", e.what()));
    } catch (...) {
        Log::Error("a timed sequence failed");
    }
    // A failed sequence ends the program; the log line above is written first.
    std::terminate();
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // Frees the frame held so far, which would otherwise leak when the handle is overwritten.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

void Task::await_suspend(Handle parent) noexcept {
    auto& p = handle_.promise();
    p.continuation = parent;
    // The child shares its parent's record, so however deep the nesting, one record tracks the
    // whole sequence.
    p.record = parent.promise().record;
    if (p.record) p.record->next = handle_;
}

void Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (!p.record) return;
    if (p.continuation) {
        p.record->next = p.continuation;
    } else {
        // No continuation means this is the outermost task, so the whole sequence is over.
        p.record->finished = true;
    }
}

namespace {
Scheduler& TheScheduler() { return Engine::Get().scheduler(); }
}  // namespace

void NextFrame::await_suspend(Task::Handle h) const { TheScheduler().Suspend(h, WaitKind::NextFrame, 0.0, {}); }

void EndOfFrame::await_suspend(Task::Handle h) const { TheScheduler().Suspend(h, WaitKind::EndOfFrame, 0.0, {}); }

void Seconds::await_suspend(Task::Handle h) const {
    // Stored as an absolute game time: waiting 0.5 at time 10 ends at 10.5.
    TheScheduler().Suspend(h, WaitKind::Seconds, Engine::Get().time().time + seconds, {});
}

void Until::await_suspend(Task::Handle h) const { TheScheduler().Suspend(h, WaitKind::Condition, 0.0, condition); }

}  // namespace engine
