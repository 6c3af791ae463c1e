/*
 * Keeps the list of enabled animators and steps them once per Animate call, after the tweens.
 * Animators may come and go while the list is being walked: an added one waits for the next step,
 * and a removed one leaves a null that is erased at the end. Find and Get reach the module through
 * a cached pointer that counts only for the engine it was stored with.
 */
#include "platform/anim/AnimationModule.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace tb {
namespace {

// The module of the engine that created it; cleared when it goes.
AnimationModule* g_module = nullptr;
Engine* g_moduleEngine = nullptr;

}  // namespace

AnimationModule::AnimationModule(Engine* engine) {
    animators_.reserve(64);
    g_module = this;
    g_moduleEngine = engine;
}

AnimationModule::~AnimationModule() {
    if (g_module == this) {
        g_module = nullptr;
        g_moduleEngine = nullptr;
    }
}

AnimationModule* AnimationModule::Find() {
    Engine* e = Engine::current();
    if (!e) return nullptr;
    // With another engine current, the lookup below asks that engine and moves the cache to it.
    if (g_module && g_moduleEngine == e) return g_module;
    AnimationModule* m = e->module<AnimationModule>();
    if (m) {
        g_module = m;
        g_moduleEngine = e;
    }
    return m;
}

AnimationModule* AnimationModule::Get() {
    if (AnimationModule* m = Find()) return m;
    Engine* e = Engine::current();
    if (!e) return nullptr;
    return static_cast<AnimationModule*>(e->AddModule(std::make_unique<AnimationModule>(e)));
}

void AnimationModule::AddAnimator(Animator* a) {
    // A second registration is ignored; a duplicate would be advanced twice per frame.
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationModule::RemoveAnimator(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    // During a step the list is being walked; the gap is closed after it.
    if (animating_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

int AnimationModule::animatorCount() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationModule::Animate(float dt) {
    const float unscaledDt = Time::unscaledDeltaTime();
    tweens_.Advance(dt, unscaledDt);
    animating_ = true;
    // Animators enabled during the step (by an animation event) start next frame.
    const size_t count = animators_.size();
    // Walked by index, because an animator added during the step can make the vector reallocate
    // and would invalidate iterators.
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->Advance(a->unscaledTime ? unscaledDt : dt);
    animating_ = false;
    std::erase(animators_, nullptr);
}

void AnimationModule::SceneUnloading(Scene&) {
    tweens_.Clear();
    animators_.clear();
}

}  // namespace tb
