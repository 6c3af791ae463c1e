#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/anim/TweenHandle.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

namespace tb {

class Object;
class Transform;

// What a tween drives on its transform.
enum class TweenProperty : uint8_t { Position, LocalPosition, Rotation, LocalRotation, LocalScale, LocalScaleAxis };

// The running tweens of one engine, owned by the AnimationModule. Tweens live in a pool
// of reused slots and advance in the order they were started, so when two tweens drive
// the same value the one started later wins. Advancing allocates nothing; starting a
// tween allocates only when the pool grows past its largest size so far.
class TweenRunner {
public:
    TweenRunner();

    TweenHandle Start(TweenProperty property, Transform* target, Vector3 to, Quaternion rotationTo, int axis,
                      float duration);

    // One frame: `dt` for scaled tweens, `unscaledDt` for unscaled ones. Tweens started
    // during this step (in a completion callback) take their first step next frame.
    void Advance(float dt, float unscaledDt);

    bool IsActive(TweenHandle h) const;
    void SetEase(TweenHandle h, Ease ease);
    void SetDelay(TweenHandle h, float seconds);
    void SetLoops(TweenHandle h, int loops, LoopType type);
    void SetUnscaled(TweenHandle h, bool unscaled);
    void SetLink(TweenHandle h, Object* owner);
    void SetOnComplete(TweenHandle h, std::function<void()> callback);
    void Kill(TweenHandle h, bool complete);
    // The completion that routines wait on; null when the tween has ended.
    RoutineSignal* CompletionSignal(TweenHandle h);

    // Every tween on `target` (Kill) or all of them; returns how many were running.
    int KillTarget(const Transform* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Transform* target) const;
    int activeCount() const;
    // Drops every tween without callbacks (scene unload).
    void Clear();

private:
    struct Record {
        uint32_t generation = 1;
        bool live = false;
        bool started = false;
        bool linked = false;
        bool unscaled = false;
        TweenProperty property = TweenProperty::Position;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        uint8_t axis = 0;
        int loops = 1;
        int loopsDone = 0;
        float duration = 0.0f;
        float delay = 0.0f;
        double waited = 0.0;
        double elapsed = 0.0;
        uint32_t bornInPass = 0;
        Ref<Transform> target;
        Ref<Object> link;
        Vector3 from, to;
        Quaternion rotationFrom, rotationTo;
        std::function<void()> onComplete;
        std::optional<RoutineSignal> completion;
    };

    Record* Find(TweenHandle h);
    const Record* Find(TweenHandle h) const;
    Transform* LiveTarget(const Record& r) const;
    void Step(uint32_t index, double dt, double unscaledDt);
    void Begin(Record& r, Transform* t) const;
    void Apply(const Record& r, Transform* t, float progress) const;
    void ApplyFinal(Record& r, Transform* t) const;
    void End(uint32_t index, bool runCallback);
    void Compact();

    uint32_t id_;
    std::vector<Record> records_;
    std::vector<uint32_t> order_;  // live slots (and ones ended since the last step), oldest first
    std::vector<uint32_t> free_;
    uint32_t pass_ = 0;
    bool advancing_ = false;
};

}  // namespace tb
