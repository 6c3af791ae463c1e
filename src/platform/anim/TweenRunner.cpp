/*
 * Keeps tweens in a pool of reusable records and moves their transforms once per Advance. Start
 * fills a slot and appends its index to order_; Step then waits out the delay, reads the start
 * value and applies the curve until End retires the record. Retiring raises the slot's generation,
 * which makes older handles fail in Find. Dead indices stay in order_ until Compact moves them to
 * free_, so positions hold still while callbacks run in the middle of a loop.
 */
#include "platform/anim/TweenRunner.h"

#include <algorithm>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"

namespace tb {
namespace {

// A tween ends on the frame whose summed time reaches its duration; the tolerance
// keeps a 0.5 s tween at 1/60 s frames ending on frame 30 every run, not 31.
constexpr double kEndTolerance = 1e-6;

// Ids begin at 1, so a default handle, whose runner is 0, does not match the first runner or its
// successors.
uint32_t NextRunnerId() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace

TweenRunner::TweenRunner() : id_(NextRunnerId()) {
    records_.reserve(64);
    order_.reserve(64);
    free_.reserve(64);
}

TweenHandle TweenRunner::Start(TweenProperty property, Transform* target, Vector3 to, Quaternion rotationTo, int axis,
                               float duration) {
    if (!target) {
        Debug::LogWarning("Tween: no transform to tween; nothing started (check the reference before tweening)");
        return {};
    }
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        records_.emplace_back();
        index = static_cast<uint32_t>(records_.size() - 1);
        // Keep the bookkeeping lists able to hold every slot, so stepping never grows them.
        order_.reserve(records_.capacity());
        free_.reserve(records_.capacity());
    }
    Record& r = records_[index];
    // The generation must survive the reset below; otherwise a handle to the slot's previous tween
    // could match the new one.
    const uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.live = true;
    r.property = property;
    r.target = target;
    r.to = to;
    r.rotationTo = rotationTo;
    r.axis = static_cast<uint8_t>(std::clamp(axis, 0, 2));
    // A zero, negative or NaN duration becomes 0, and such a tween finishes on its first step.
    r.duration = duration > 0.0f ? duration : 0.0f;
    // Marks a tween started from a callback during Advance, so that Step leaves it alone until the
    // next pass.
    r.bornInPass = advancing_ ? pass_ : 0;
    order_.push_back(index);
    return TweenHandle(id_, index, generation);
}

TweenRunner::Record* TweenRunner::Find(TweenHandle h) {
    // The runner id rejects handles from another runner, whose indices could otherwise fall on a
    // valid slot here.
    if (h.runner() != id_ || h.index() >= records_.size()) return nullptr;
    Record& r = records_[h.index()];
    return (r.live && r.generation == h.generation()) ? &r : nullptr;
}

const TweenRunner::Record* TweenRunner::Find(TweenHandle h) const { return const_cast<TweenRunner*>(this)->Find(h); }

bool TweenRunner::IsActive(TweenHandle h) const { return Find(h) != nullptr; }

void TweenRunner::SetEase(TweenHandle h, Ease ease) {
    if (Record* r = Find(h)) r->ease = ease;
}

void TweenRunner::SetDelay(TweenHandle h, float seconds) {
    if (Record* r = Find(h)) r->delay = seconds > 0.0f ? seconds : 0.0f;
}

// Normalises the count: 0 means one round and any negative number means endless. An endless tween
// of zero length would also never leave the while loop in Step.
void TweenRunner::SetLoops(TweenHandle h, int loops, LoopType type) {
    Record* r = Find(h);
    if (!r) return;
    // A tween of no length cannot loop: every round would end in the same step.
    r->loops = (r->duration <= 0.0f || loops == 0) ? 1 : (loops < 0 ? -1 : loops);
    r->loopType = type;
}

void TweenRunner::SetUnscaled(TweenHandle h, bool unscaled) {
    if (Record* r = Find(h)) r->unscaled = unscaled;
}

void TweenRunner::SetLink(TweenHandle h, Object* owner) {
    Record* r = Find(h);
    if (!r) return;
    r->link = owner;
    // Remembered separately because a link whose owner was destroyed reads as null, just like one
    // that was never set. LiveTarget needs to tell the two apart.
    r->linked = owner != nullptr;
}

void TweenRunner::SetOnComplete(TweenHandle h, std::function<void()> callback) {
    if (Record* r = Find(h)) r->onComplete = std::move(callback);
}

RoutineSignal* TweenRunner::CompletionSignal(TweenHandle h) {
    Record* r = Find(h);
    if (!r) return nullptr;
    // Created on the first await, so tweens nobody waits for carry no signal.
    if (!r->completion) r->completion.emplace();
    return &*r->completion;
}

Transform* TweenRunner::LiveTarget(const Record& r) const {
    if (r.linked && !r.link) return nullptr;
    return r.target.get();
}

void TweenRunner::Advance(float dt, float unscaledDt) {
    ++pass_;
    advancing_ = true;
    // Only the tweens that existed when the step began; later ones are marked by pass.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) Step(order_[i], dt, unscaledDt);
    advancing_ = false;
    Compact();
}

void TweenRunner::Step(uint32_t index, double dt, double unscaledDt) {
    // End comes last on each path that reaches it, because its callback may grow records_ and
    // leave r dangling.
    Record& r = records_[index];
    if (!r.live || r.bornInPass == pass_) return;
    Transform* t = LiveTarget(r);
    if (!t) return End(index, false);

    double step = r.unscaled ? unscaledDt : dt;
    if (r.waited < r.delay) {
        r.waited += step;
        if (r.waited < r.delay) return;
        // Time left over from the wait counts towards the tween. With a delay of 0.1 and steps of
        // 0.06, the second step brings the wait to 0.12 and 0.02 goes into elapsed.
        step = r.waited - r.delay;
    }
    // Read only after the delay, so movement by other code during the wait is taken into account.
    if (!r.started) Begin(r, t);
    r.elapsed += step;
    // One long step may finish several rounds. An endless 0.5 s tween at elapsed 1.2 completes two
    // and goes on with 0.2, so p is 0.4.
    while (r.elapsed + kEndTolerance >= r.duration) {
        if (r.loops >= 0 && r.loopsDone + 1 >= r.loops) {
            ApplyFinal(r, t);
            return End(index, true);
        }
        ++r.loopsDone;
        r.elapsed -= r.duration;
        // Swapping the ends, rather than running p backwards, replays the easing from its start in
        // each direction.
        if (r.loopType == LoopType::Yoyo) {
            std::swap(r.from, r.to);
            std::swap(r.rotationFrom, r.rotationTo);
        }
    }
    // The end tolerance can leave elapsed a hair below 0 after a round is subtracted; the clamp
    // brings that back to 0.
    const float p = static_cast<float>(std::clamp(r.elapsed / r.duration, 0.0, 1.0));
    Apply(r, t, Easing::Evaluate(r.ease, p));
}

void TweenRunner::Begin(Record& r, Transform* t) const {
    r.started = true;
    switch (r.property) {
        case TweenProperty::Position: r.from = t->position(); break;
        case TweenProperty::LocalPosition: r.from = t->localPosition(); break;
        case TweenProperty::Rotation: r.rotationFrom = t->rotation(); break;
        case TweenProperty::LocalRotation: r.rotationFrom = t->localRotation(); break;
        case TweenProperty::LocalScale: r.from = t->localScale(); break;
        // Only x of the start value is used, matching the target that the axis scales pass in x.
        case TweenProperty::LocalScaleAxis: r.from.x = t->localScale()[r.axis]; break;
    }
}

void TweenRunner::Apply(const Record& r, Transform* t, float p) const {
    switch (r.property) {
        // Unclamped, here and in the cases below, so that Back and Elastic curves can overshoot
        // the target.
        case TweenProperty::Position: t->setPosition(Vector3::LerpUnclamped(r.from, r.to, p)); break;
        case TweenProperty::LocalPosition: t->setLocalPosition(Vector3::LerpUnclamped(r.from, r.to, p)); break;
        // Slerp goes the short way round, so a yaw from 170 to -170 passes through 180.
        case TweenProperty::Rotation:
            t->setRotation(Quaternion::SlerpUnclamped(r.rotationFrom, r.rotationTo, p));
            break;
        case TweenProperty::LocalRotation:
            t->setLocalRotation(Quaternion::SlerpUnclamped(r.rotationFrom, r.rotationTo, p));
            break;
        case TweenProperty::LocalScale: t->setLocalScale(Vector3::LerpUnclamped(r.from, r.to, p)); break;
        case TweenProperty::LocalScaleAxis: {
            // The scale is read afresh on each step and one component replaced, so changes other
            // code makes to the other two axes survive.
            Vector3 s = t->localScale();
            s[r.axis] = Mathf::LerpUnclamped(r.from.x, r.to.x, p);
            t->setLocalScale(s);
            break;
        }
    }
}

// The end value set exactly (not through the curve, whose value at 1 may be off by a
// rounding step), as it stands after every remaining round.
void TweenRunner::ApplyFinal(Record& r, Transform* t) const {
    // The ends are already swapped for the current round, so an even number of rounds left, this
    // one included, finishes at its start. With 2 loops and none done, killing with complete lands
    // on from; with 4 loops and 1 done, 3 remain and it lands on to. A natural finish has 1 left
    // and uses to.
    const bool backwards = r.loopType == LoopType::Yoyo && r.loops > 0 && (r.loops - r.loopsDone) % 2 == 0;
    const Vector3 v = backwards ? r.from : r.to;
    const Quaternion q = backwards ? r.rotationFrom : r.rotationTo;
    switch (r.property) {
        case TweenProperty::Position: t->setPosition(v); break;
        case TweenProperty::LocalPosition: t->setLocalPosition(v); break;
        case TweenProperty::Rotation: t->setRotation(q); break;
        case TweenProperty::LocalRotation: t->setLocalRotation(q); break;
        case TweenProperty::LocalScale: t->setLocalScale(v); break;
        case TweenProperty::LocalScaleAxis: {
            Vector3 s = t->localScale();
            s[r.axis] = v.x;
            t->setLocalScale(s);
            break;
        }
    }
}

void TweenRunner::End(uint32_t index, bool runCallback) {
    Record& r = records_[index];
    // Take what outlives the slot before freeing it: the callback may start tweens and
    // move the pool.
    std::function<void()> callback;
    if (runCallback) callback = std::move(r.onComplete);
    std::optional<RoutineSignal> completion = std::move(r.completion);
    // Marked dead before the signal and callback run, so inside them the handle already reads as
    // inactive and killing it again does nothing.
    r.live = false;
    ++r.generation;
    r.target.reset();
    r.link.reset();
    r.onComplete = nullptr;
    r.completion.reset();
    // The signal fires for kills and lost targets too, and ahead of the callback; the callback
    // runs only when the caller asked for it.
    if (completion) completion->Fire();
    if (callback) callback();
}

void TweenRunner::Kill(TweenHandle h, bool complete) {
    Record* r = Find(h);
    if (!r) return;
    Transform* t = LiveTarget(*r);
    if (complete && t) {
        // A tween killed before its first step has no start value yet, and ApplyFinal may need one
        // when a yoyo finishes where it began.
        if (!r->started) Begin(*r, t);
        ApplyFinal(*r, t);
    }
    // With the target or linked owner gone, even a completing kill ends without its callback.
    End(h.index(), complete && t);
}

int TweenRunner::KillTarget(const Transform* target, bool complete) {
    int n = 0;
    // Fixed before the loop, so tweens that completion callbacks start on the same transform are
    // not killed in turn.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const Record& r = records_[order_[i]];
        if (!r.live || r.target.get() != target) continue;
        // The handle is built before Kill runs, since a callback may move the pool; r is fetched
        // again on the next round.
        Kill(TweenHandle(id_, order_[i], r.generation), complete);
        ++n;
    }
    return n;
}

int TweenRunner::KillAll(bool complete) {
    int n = 0;
    // Fixing the count also lets the loop end when each callback starts another tween.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const Record& r = records_[order_[i]];
        if (!r.live) continue;
        Kill(TweenHandle(id_, order_[i], r.generation), complete);
        ++n;
    }
    return n;
}

bool TweenRunner::IsTweening(const Transform* target) const {
    for (uint32_t i : order_)
        if (records_[i].live && records_[i].target.get() == target) return true;
    return false;
}

int TweenRunner::activeCount() const {
    int n = 0;
    // Tweens killed since the last Compact are still listed, so the live flag has to be checked.
    for (uint32_t i : order_) n += records_[i].live ? 1 : 0;
    return n;
}

// Packs the live indices in place, keeping their order. The write position never passes the read
// position, so no unread entry is overwritten.
void TweenRunner::Compact() {
    size_t kept = 0;
    for (uint32_t i : order_) {
        if (records_[i].live) {
            order_[kept++] = i;
        } else {
            free_.push_back(i);
        }
    }
    order_.resize(kept);
}

// Drops all live tweens without moving their transforms, running callbacks or firing completion
// signals, unlike KillAll. Generations still go up, so existing handles turn inactive.
void TweenRunner::Clear() {
    for (uint32_t i : order_) {
        Record& r = records_[i];
        if (!r.live) continue;
        r.live = false;
        ++r.generation;
        r.target.reset();
        r.link.reset();
        r.onComplete = nullptr;
        r.completion.reset();
    }
    Compact();
}

}  // namespace tb
