#pragma once
#include <vector>

#include "platform/anim/TweenRunner.h"
#include "platform/core/EngineModule.h"

namespace tb {

class Animator;
class Engine;

// Drives tweens and animators in the frame's animation step: tweens first (they carry
// what Update and the routines asked for), then every enabled Animator. The module is
// added to the running engine the first time a tween or an animator needs it.
class AnimationModule : public EngineModule {
public:
    explicit AnimationModule(Engine* engine);
    ~AnimationModule() override;
    const char* name() const override { return "anim"; }

    // The running engine's module, added on first use; null when no engine runs.
    static AnimationModule* Get();
    // The running engine's module if it has one; never adds it.
    static AnimationModule* Find();

    TweenRunner& tweens() { return tweens_; }

    // Animators register while enabled (Animator::OnEnable / OnDisable).
    void AddAnimator(Animator* a);
    void RemoveAnimator(Animator* a);
    int animatorCount() const;

    void Animate(float dt) override;
    void SceneUnloading(Scene& scene) override;

private:
    TweenRunner tweens_;
    std::vector<Animator*> animators_;  // null where one left during a step
    bool animating_ = false;
};

}  // namespace tb
