/*
 * Connects the awaitable types to the scheduler: each wait is written into the task record, which
 * the scheduler tests later to decide when to resume. A routine and the routines it awaits share
 * one record, whose `current` is the innermost frame. The awaiters need that record, so a routine
 * has to be started by the scheduler before it waits.
 */
#include "platform/core/Routine.h"

#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace tb {
namespace {

void SetWait(Routine::Handle h, WaitKind kind) {
    RoutineTask* t = h.promise().task;
    t->wait = kind;
    // The scheduler compares this with the current frame to hold most waits until a later one.
    t->frame = Time::frameCount();
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Control goes straight back to the parent. Without this step the next resume would hit
        // the finished child.
        p.task->current = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Moving a routine onto itself would otherwise destroy its own frame.
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = h_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    child.task->current = h_;
    return h_;
}

bool Coroutine::await_ready() const noexcept {
    RoutineScheduler* s = RoutineScheduler::current();
    return !s || !s->IsRunning(*this);
}

void Coroutine::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::Task);
    h.promise().task->waitTask = id_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::Seconds);
    // An absolute time: 0.2 seconds begun at 12.0 is due at 12.2.
    h.promise().task->until = Time::time() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::SecondsRealtime);
    h.promise().task->until = Time::unscaledTime() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept { SetWait(h, WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    SetWait(h, WaitKind::Until);
    h.promise().task->predicate = std::move(predicate);
}

RoutineSignal::RoutineSignal() : state_(std::make_shared<State>()) {}

void RoutineSignal::Fire() {
    if (state_->fired) return;
    // Set before the waiters are woken; a routine that awaits the signal from now on does not
    // suspend.
    state_->fired = true;
    RoutineScheduler* s = RoutineScheduler::current();
    for (uint64_t id : state_->waiters)
        if (s) s->Wake(id);
    state_->waiters.clear();
}

void RoutineSignal::await_suspend(Routine::Handle h) const noexcept {
    SetWait(h, WaitKind::Signal);
    RoutineTask* t = h.promise().task;
    // Clears the mark left by an earlier signal, which would end this wait at once.
    t->woken = false;
    state_->waiters.push_back(t->id);
}

}  // namespace tb
