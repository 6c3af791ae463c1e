/*
 * Forwards each handle operation to the running engine's TweenRunner, where the tween's state
 * lives. The handle carries only identifying numbers, which the runner checks on every call, so
 * operations on an ended tween or without an engine do nothing. Setters return a copy of the
 * handle, which keeps chains going even then.
 */
#include "platform/anim/TweenHandle.h"

#include "platform/anim/AnimationModule.h"
#include "platform/anim/TweenRunner.h"

namespace tb {
namespace {

// The running engine's tweens, without creating the module for a handle that cannot
// be live anyway.
TweenRunner* Runner() {
    AnimationModule* m = AnimationModule::Find();
    return m ? &m->tweens() : nullptr;
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenRunner* r = Runner()) r->SetEase(*this, ease);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenRunner* r = Runner()) r->SetDelay(*this, seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenRunner* r = Runner()) r->SetLoops(*this, loops, type);
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
    if (TweenRunner* r = Runner()) r->SetUnscaled(*this, unscaled);
    return *this;
}

TweenHandle TweenHandle::SetLink(Object* owner) const {
    if (TweenRunner* r = Runner()) r->SetLink(*this, owner);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (TweenRunner* r = Runner()) r->SetOnComplete(*this, std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    if (TweenRunner* r = Runner()) r->Kill(*this, complete);
}

bool TweenHandle::active() const {
    TweenRunner* r = Runner();
    return r && r->IsActive(*this);
}

bool TweenHandle::await_suspend(Routine::Handle h) const noexcept {
    TweenRunner* r = Runner();
    // The runner creates the signal on the first await and returns null for a tween that is no
    // longer live.
    RoutineSignal* signal = r ? r->CompletionSignal(*this) : nullptr;
    if (!signal) return false;  // already over: go on at once
    // The routine is handed to the signal, which the runner fires when the tween ends. Returning
    // true keeps it suspended until then.
    signal->await_suspend(h);
    return true;
}

}  // namespace tb
