#pragma once
#include <cstdint>
#include <functional>

#include "platform/anim/Easing.h"
#include "platform/core/Routine.h"

namespace tb {

class Object;

// How a looping tween starts its next round.
enum class LoopType : uint8_t { Restart, Yoyo };

// A started tween, returned by the Tween factories. A handle is a small value (copy it
// freely); it reads as inactive once the tween has completed, been killed or lost its
// target. Setters return the handle so that calls chain:
//
//   Tween::ScaleZ(door, 0.0f, 0.4f).SetEase(Ease::OutQuint).OnComplete([door] {...});
//   co_await Tween::LocalMove(baby, Vector3::zero(), 0.5f).SetEase(Ease::InOutBounce);
//
// Settings take effect from the tween's next step, so set them right after creating it.
// Awaiting a handle resumes the routine in the frame the tween ends (completed, killed
// or its target destroyed), right after the tweens have advanced.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t runner, uint32_t index, uint32_t generation)
        : runner_(runner), index_(index), generation_(generation) {}

    TweenHandle SetEase(Ease ease) const;
    // Seconds to wait before starting; the start value is read when the wait is over.
    TweenHandle SetDelay(float seconds) const;
    // Rounds to play in all; -1 loops until killed. Restart jumps back to the start
    // value; Yoyo plays the next round backwards.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Advance by unscaled time (runs on while the time scale is 0).
    TweenHandle SetUnscaled(bool unscaled = true) const;
    // The tween also ends silently once `owner` is destroyed; tie tweens whose callback
    // touches a component to that component.
    TweenHandle SetLink(Object* owner) const;
    // Runs once, when the tween reaches its end (or is killed with complete = true).
    TweenHandle OnComplete(std::function<void()> callback) const;

    // Stops the tween where it is; with `complete` it first jumps to the end value and
    // runs OnComplete. Nothing happens to a tween that has already ended.
    void Kill(bool complete = false) const;
    bool active() const;
    explicit operator bool() const { return active(); }

    bool await_ready() const noexcept { return !active(); }
    bool await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}

    uint32_t runner() const { return runner_; }
    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

private:
    uint32_t runner_ = 0;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace tb
