#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace tb {

// Runs the routines and the named delayed calls of the running scene. The Engine owns
// one and calls its Resume* and RunDueInvokes steps at their places in the frame.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler of the running engine (null outside one).
    static RoutineScheduler* current();
    static void SetCurrent(RoutineScheduler* s);

    // Runs the routine at once up to its first wait. A routine that ends there returns
    // a handle that already reads as finished.
    Coroutine Start(Component* owner, Routine routine, std::string_view name = {});
    void Stop(Coroutine handle);
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    bool IsRunning(Coroutine handle) const;
    int runningCount() const;

    // Frame steps.
    void ResumeFrameWaits();   // next frame, timed waits, predicates, awaited routines
    void ResumeSignalled();    // routines whose signal fired this frame
    void ResumeEndOfFrame();
    void Wake(uint64_t taskId);

    // Named delayed calls; `name` is an operation registered for the owner's type.
    void Invoke(Component* owner, std::string name, float delay, float repeatRate = -1.0f);
    // An empty name cancels every pending call of the owner.
    void CancelInvoke(const Component* owner, std::string_view name = {});
    bool IsInvoking(const Component* owner, std::string_view name = {}) const;
    void RunDueInvokes();

    // Drops everything at once (scene unload).
    void Clear();

private:
    RoutineTask* Find(uint64_t id) const;
    void Resume(RoutineTask& t);
    // The routine runs no more; its frame goes at the next sweep.
    void MarkStopped(RoutineTask& t) { t.stopped = sweepDue_ = true; }
    void Sweep();
    template <class Ready>
    void ResumeWhere(Ready ready);

    struct PendingInvoke {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        float due;
        float repeatRate;
        bool cancelled = false;
    };

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::vector<PendingInvoke> invokes_;
    uint64_t nextId_ = 1;
    int resuming_ = 0;
    // A routine ended or was stopped since the last sweep: the three resume passes of a
    // frame each end with a sweep, and most frames end and stop nothing.
    bool sweepDue_ = false;
};

}  // namespace tb
