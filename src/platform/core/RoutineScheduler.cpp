/*
 * Runs coroutines and delayed method calls for components. Start takes over a coroutine frame and
 * runs it to its first wait; later the Resume passes, one for each kind of moment in a frame,
 * continue the tasks whose wait is over. Stopping only marks a task, and Sweep destroys frames
 * once no routine is executing, which resuming_ counts. Invokes are a separate list, called by
 * name from RunDueInvokes and timed by the scaled clock.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"

namespace tb {
namespace {
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler::RoutineScheduler() { tasks_.reserve(256); invokes_.reserve(64); }
RoutineScheduler::~RoutineScheduler() {
    // Cleared while g_current is still set, so destructors run by the dying frames can still reach
    // this scheduler through current().
    Clear();
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::current() { return g_current; }
void RoutineScheduler::SetCurrent(RoutineScheduler* s) { g_current = s; }

Coroutine RoutineScheduler::Start(Component* owner, Routine routine, std::string_view name) {
    // An empty routine gives an empty handle, which tests false.
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->top = routine.release();
    task->current = task->top;
    task->top.promise().task = task.get();
    task->owner = owner;
    task->name = std::string(name);
    task->id = nextId_++;
    RoutineTask* t = task.get();
    // Listed before its first run, because that run may start others. If task 7 starts task 8 and
    // were added only afterwards, the order would be 8, 7 and the binary search in Find would
    // fail.
    tasks_.push_back(std::move(task));
    Resume(*t);
    // The id is read before Sweep, which frees the task if the routine already ended in its first
    // run.
    Coroutine handle(t->id);
    if (resuming_ == 0) Sweep();
    return handle;
}

RoutineTask* RoutineScheduler::Find(uint64_t id) const {
    // Ids grow with every start and tasks are only appended, so the list stays sorted.
    auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id,
                               [](const std::unique_ptr<RoutineTask>& t, uint64_t v) { return t->id < v; });
    // The search gives the first id not below the wanted one: with 3, 5 and 9 listed, looking for
    // 7 lands on 9, and the comparison turns that into null.
    return (it != tasks_.end() && (*it)->id == id) ? it->get() : nullptr;
}

void RoutineScheduler::Stop(Coroutine handle) {
    if (RoutineTask* t = Find(handle.id())) MarkStopped(*t);
    // Called from inside a routine, this leaves the frame alone: a routine that stops itself runs
    // on to its next wait, and the pass that resumed it sweeps afterwards.
    if (resuming_ == 0) Sweep();
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name) {
    for (auto& t : tasks_)
        if (t->owner == owner && t->name == name) MarkStopped(*t);
    if (resuming_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner) MarkStopped(*t);
    if (resuming_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(Coroutine handle) const {
    RoutineTask* t = Find(handle.id());
    return t && !t->done && !t->stopped;
}

int RoutineScheduler::runningCount() const {
    int n = 0;
    for (auto& t : tasks_) n += (!t->done && !t->stopped) ? 1 : 0;
    return n;
}

void RoutineScheduler::Resume(RoutineTask& t) {
    // A counter, not a flag, because a running routine can call Start, which resumes another
    // inside it.
    ++resuming_;
    // Cleared before resuming, since the routine may record its next wait before resume returns;
    // clearing afterwards would erase it.
    t.wait = WaitKind::None;
    t.predicate = nullptr;
    t.current.resume();
    --resuming_;
    if (t.done) sweepDue_ = true;
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
    // Only the routines that existed when the pass began; ones started during it have
    // already run to their first wait.
    const size_t count = tasks_.size();
    // By index, as a resumed routine may start others and make tasks_ reallocate. The tasks
    // themselves are held by pointer and do not move.
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.done && !t.stopped && ready(t)) Resume(t);
    }
    Sweep();
}

void RoutineScheduler::ResumeFrameWaits() {
    const int frame = Time::frameCount();
    // The frame test makes a wait last at least until the next frame: WaitForSeconds{0} begun in
    // frame 10 resumes in frame 11 at the earliest. Task waits have no such test, so a waiter
    // listed after the routine it waits for can resume in the same pass, while one listed before
    // it resumes in the next.
    ResumeWhere([this, frame](RoutineTask& t) {
        switch (t.wait) {
            case WaitKind::NextFrame: return t.frame < frame;
            case WaitKind::Seconds: return t.frame < frame && Time::time() >= t.until;
            case WaitKind::SecondsRealtime: return t.frame < frame && Time::unscaledTime() >= t.until;
            case WaitKind::Until: return t.frame < frame && t.predicate && t.predicate();
            case WaitKind::Task: return !IsRunning(Coroutine(t.waitTask));
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeSignalled() {
    ResumeWhere([](RoutineTask& t) { return t.wait == WaitKind::Signal && t.woken; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    const int frame = Time::frameCount();
    // A wait begun in this same frame counts too. Each task is visited once, so a routine that
    // waits for the end of frame again is not resumed twice in one pass.
    ResumeWhere([frame](RoutineTask& t) { return t.wait == WaitKind::EndOfFrame && t.frame <= frame; });
}

void RoutineScheduler::Wake(uint64_t taskId) {
    // Only marks the task; ResumeSignalled continues it. An id whose task has gone, or now waits
    // for something else, is ignored.
    if (RoutineTask* t = Find(taskId); t && t->wait == WaitKind::Signal) t->woken = true;
}

void RoutineScheduler::Sweep() {
    if (resuming_ > 0 || !sweepDue_) return;
    sweepDue_ = false;
    // Destroying a frame may run destructors that stop other routines; loop until stable.
    bool any = true;
    while (any) {
        any = false;
        for (size_t i = 0; i < tasks_.size(); ++i) {
            RoutineTask& t = *tasks_[i];
            if ((t.done || t.stopped) && t.top) {
                Routine::Handle h = t.top;
                // Cleared before destroy, so a Sweep entered again from a destructor cannot
                // destroy the same frame twice.
                t.top = {};
                t.done = true;
                h.destroy();
                any = true;
            }
        }
    }
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return !t->top; });
}

void RoutineScheduler::Invoke(Component* owner, std::string name, float delay, float repeatRate) {
    // The owner is kept twice: the weak handle tells whether it can still be called, the plain
    // pointer is only compared, to match cancels and queries.
    invokes_.push_back({Ref<Component>(owner), owner, std::move(name), Time::time() + delay, repeatRate});
}

void RoutineScheduler::CancelInvoke(const Component* owner, std::string_view name) {
    // Marked, not erased, since the cancel may come from a method that RunDueInvokes is calling
    // while it walks this list. An empty name matches all of the owner's invokes.
    for (PendingInvoke& p : invokes_)
        if (p.ownerKey == owner && (name.empty() || p.name == name)) p.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    for (const PendingInvoke& p : invokes_)
        if (!p.cancelled && p.ownerKey == owner && (name.empty() || p.name == name)) return true;
    return false;
}

void RoutineScheduler::RunDueInvokes() {
    const float now = Time::time();
    // Invokes added by the calls below wait for the next pass, even with no delay.
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled || now < invokes_[i].due) continue;
        Component* owner = invokes_[i].owner.get();
        if (!owner) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].repeatRate > 0.0f) {
            // Counted from the due time, not from now, so late frames do not shift the rhythm.
            // With due 1.0, rate 0.5 and now 2.2, this pass makes one call and sets due to 1.5;
            // the following passes catch up one call at a time.
            invokes_[i].due += invokes_[i].repeatRate;
        } else {
            // Marked before the call, so IsInvoking asked from inside the method no longer counts
            // this one.
            invokes_[i].cancelled = true;
        }
        // Copy: the call may add invokes and move the vector.
        std::string name = invokes_[i].name;
        if (!ComponentRegistry::CallMethod(owner, name))
            Debug::LogError("Invoke: " + std::string(ComponentRegistry::TypeNameOf(owner)) + " has no operation named '" +
                            name + "' registered; register it with Method(\"" + name + "\", ...)");
    }
    std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled; });
}

void RoutineScheduler::Clear() {
    for (auto& t : tasks_) MarkStopped(*t);
    Sweep();
    invokes_.clear();
}

}  // namespace tb
