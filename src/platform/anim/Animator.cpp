/*
 * Runs a state machine that poses transforms from keyframed clips. Calls that need the controller
 * go through Ready, which builds the parameter table and the transform bindings when the
 * controller pointer differs from the one last bound. Each frame Advance picks a transition, moves
 * the clip times, fires the events passed on the way, then writes the current pose, the fading-in
 * pose over it and IK last. Event and IK callbacks may re-enter the Animator, so playSerial_ and
 * bound_ are checked after them to notice that the state or controller changed underneath.
 * playSerial_ and paramChanges_ also let quiet frames skip the transition search.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationModule.h"
#include "platform/anim/AnimatorIKHandler.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tb {
namespace {

// A cross-fade ends on the frame whose summed time reaches its duration.
constexpr double kEndTolerance = 1e-6;
// Warnings about a missing controller share one slot of the warned list.
constexpr int kNoControllerWarning = 0;

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == nameHash; }

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
    t.Field("unscaledTime", &Animator::unscaledTime);
}

void Animator::OnEnable() {
    if (AnimationModule* m = AnimationModule::Get()) m->AddAnimator(this);
}

// Uses Find where OnEnable uses Get, so disabling an Animator does not add a module just to
// unregister from it.
void Animator::OnDisable() {
    if (AnimationModule* m = AnimationModule::Find()) m->RemoveAnimator(this);
}

// The id is the whole key: a missing parameter and a missing state of the same name share one
// slot, and the second stays silent. The list is mutable because const getters warn too.
void Animator::WarnOnce(int id, const std::string& what) const {
    for (int w : warned_)
        if (w == id) return;
    warned_.push_back(id);
    std::string text = "Animator on '" + (gameObject() ? gameObject()->name() : std::string("?")) + "'";
    if (controller) text += " (controller '" + controller->name() + "')";
    Debug::LogWarning(text + ": " + what);
}

// The const_cast lets a const getter be the first use that binds the controller. Once bound, the
// cost is one pointer comparison. Assigning another controller therefore takes effect at the next
// call that comes through here, with parameters back at their defaults.
bool Animator::Ready() const {
    if (!controller) {
        WarnOnce(kNoControllerWarning, "no controller is set; give the component a \"controller\" asset");
        return false;
    }
    if (bound_ != controller) const_cast<Animator*>(this)->Init();
    return true;
}

// params_ keeps the order of controller->parameters, because conditions and cycle offsets address
// it by index. Changing the order or skipping an entry would make them read the wrong parameter.
void Animator::Init() {
    bound_ = controller;
    params_.clear();
    params_.reserve(controller->parameters.size());
    for (const AnimatorParameter& p : controller->parameters) {
        Param q;
        q.hash = p.hash;
        q.type = p.type;
        q.f = static_cast<float>(p.defaultValue.value);
        // The number is stored in both forms whatever the type: a default of 2.6 gives f = 2.6 and
        // i = 3.
        q.i = static_cast<int>(std::lround(p.defaultValue.value));
        // A trigger starts unset even when the asset gives it a non-zero default.
        q.b = p.type == AnimatorParameterType::Bool && p.defaultValue.value != 0.0;
        params_.push_back(q);
    }
    BindTransforms();
    EnterState(controller->defaultStateIndex, 0.0);
}

// Looks the transforms up again but keeps parameters, state and fade as they are, unlike Init.
void Animator::Rebind() {
    if (Ready()) BindTransforms();
}

// Resolves paths once so that posing needs no name lookups. Bindings lie in one flat list: states
// with 3 curves, no clip and 2 curves start at 0, 3 and 3, so the second curve of the third state
// is entry 4. A path that isn't found still takes its entry, as null, to keep later curves
// aligned.
void Animator::BindTransforms() {
    Transform* root = transform();
    auto find = [this, root](const std::string& path) -> Transform* {
        Transform* t = path.empty() ? root : root->Find(path);
        if (!t)
            Debug::LogWarning("Animator on '" + gameObject()->name() + "': no object at '" + path +
                              "' below it; what the controller '" + controller->name() + "' drives there is skipped");
        return t;
    };
    bindings_.clear();
    bindingStart_.clear();
    for (const AnimatorState& s : controller->states) {
        // Pushed before the clip check, so a state without a clip has a start too and the list can
        // be indexed by state.
        bindingStart_.push_back(static_cast<uint32_t>(bindings_.size()));
        if (!s.clip) continue;
        for (const ClipCurve& c : s.clip->curves) bindings_.emplace_back(find(c.path));
    }
    for (int g = 0; g < 4; ++g) {
        const IKLimb& limb = controller->ik.limb(static_cast<IKGoal>(g));
        // Clears bones left from an earlier binding; a limb this controller doesn't define is
        // skipped below and would otherwise keep them.
        for (auto& bone : ikBones_[g]) bone.reset();
        if (!limb.defined()) continue;
        ikBones_[g][0] = find(limb.upper);
        ikBones_[g][1] = find(limb.lower);
        ikBones_[g][2] = find(limb.end);
    }
    headBone_ = controller->ik.head.empty() ? nullptr : find(controller->ik.head);
}

// Returns null after a warning when the id is unknown or the type differs; setters then do nothing
// and getters give zero or false. The pointer leads into params_, so it must not be kept across a
// change of controller.
Animator::Param* Animator::FindParam(int id, AnimatorParameterType type, bool triggerAsBool) const {
    if (!Ready()) return nullptr;
    for (Param& p : params_) {
        if (p.hash != id) continue;
        if (p.type == type || (triggerAsBool && p.type == AnimatorParameterType::Trigger)) return &p;
        WarnOnce(id, "parameter with hash " + std::to_string(id) + " is a " +
                         std::string(EnumNames<AnimatorParameterType>::Name(p.type)) + ", not a " +
                         std::string(EnumNames<AnimatorParameterType>::Name(type)));
        return nullptr;
    }
    WarnOnce(id, "no parameter with hash " + std::to_string(id) +
                     " (parameter names are hashed with Animator::StringToHash)");
    return nullptr;
}

void Animator::SetFloat(int id, float value) {
    Param* p = FindParam(id, AnimatorParameterType::Float);
    // Writing the value already held leaves paramChanges_ alone, so game code may set a parameter
    // every frame without forcing a new transition search.
    if (!p || Mathf::SameBits(p->f, value)) return;
    p->f = value;
    ++paramChanges_;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
    Param* p = FindParam(id, AnimatorParameterType::Int);
    if (!p || p->i == value) return;
    p->i = value;
    ++paramChanges_;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id, AnimatorParameterType::Bool)) SetFlag(*p, value);
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id, AnimatorParameterType::Bool, true);
    return p && p->b;
}
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorParameterType::Trigger)) SetFlag(*p, true);
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorParameterType::Trigger)) SetFlag(*p, false);
}
// Setting a trigger twice before a transition uses it counts once; triggers don't queue.
void Animator::SetFlag(Param& p, bool value) {
    if (p.b == value) return;
    p.b = value;
    ++paramChanges_;
}
// Asks the controller rather than FindParam, so testing for an absent parameter logs no warning
// about it.
bool Animator::HasParameter(int id) const { return Ready() && controller->FindParameter(id) >= 0; }
bool Animator::HasState(int stateNameHash) const { return Ready() && controller->FindState(stateNameHash) >= 0; }

// Ends any running fade and restarts the state even if it is already playing. The new serial stops
// an event loop in progress and makes the next transition search run. The fresh flag lets an event
// at exactly `time` fire.
void Animator::EnterState(int state, double time) {
    current_ = Playing{state, time, true};
    next_ = Playing{};
    fadeElapsed_ = 0.0;
    ++playSerial_;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    PlayHash(StringToHash(stateName), normalizedTime);
}

void Animator::PlayHash(int stateNameHash, float normalizedTime) {
    if (!Ready()) return;
    const int s = controller->FindState(stateNameHash);
    if (s < 0) return WarnOnce(stateNameHash, "no state with hash " + std::to_string(stateNameHash));
    const AnimationClip* clip = controller->states[static_cast<size_t>(s)].clip;
    // Turns the fraction into seconds: 0.25 of a 2 second clip starts at 0.5. A state without a
    // clip starts at 0.
    EnterState(s, static_cast<double>(normalizedTime) * (clip ? clip->length : 0.0f));
}

void Animator::CrossFade(std::string_view stateName, float duration) {
    if (!Ready()) return;
    const int hash = StringToHash(stateName);
    const int s = controller->FindState(hash);
    if (s < 0) return WarnOnce(hash, "no state named '" + std::string(stateName) + "'");
    StartFade(s, duration);
}

// A call during a running fade replaces the state being faded in and starts the fade time again;
// the current state plays on.
void Animator::StartFade(int state, float duration) {
    // Besides switching at once, this keeps fadeDuration_ above zero while a fade runs, as Advance
    // divides by it.
    if (duration <= 0.0f) return EnterState(state, 0.0);
    next_ = Playing{state, 0.0, true};
    fadeElapsed_ = 0.0;
    fadeDuration_ = duration;
    ++playSerial_;
}

// An unused slot (state -1) gives the default info. Time isn't wrapped: 3 seconds into a 2 second
// clip reports 1.5.
AnimatorStateInfo Animator::InfoOf(const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0 || !Ready()) return info;
    const AnimatorState& s = controller->states[static_cast<size_t>(p.state)];
    info.nameHash = s.nameHash;
    info.length = s.clip ? s.clip->length : 0.0f;
    info.loop = s.clip && s.clip->loop;
    info.speed = s.speed;
    // A state without length has played in full once it has had a step.
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(p.time / info.length) : (p.time > 0.0 ? 1.0f : 0.0f);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const { return InfoOf(current_); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const { return InfoOf(next_); }
bool Animator::IsInTransition() const { return next_.state >= 0; }

// Transitions are judged on the times the last frame ended with; a state entered here already
// advances and poses in this same frame.
void Animator::Advance(float dt) {
    // An Animator waiting for its controller (set after AddComponent) stays quiet here.
    if (!controller || !Ready() || current_.state < 0) return;
    // The Animator's speed scales fades as well as clips: at speed 2 a 0.5 second fade takes 0.25
    // seconds. The state's own speed, applied in AdvancePlaying, doesn't affect the fade.
    const double step = static_cast<double>(dt) * speed;
    EvaluateTransitions();
    AdvancePlaying(current_, step);
    if (next_.state >= 0) {
        AdvancePlaying(next_, step);
        fadeElapsed_ += step;
        // next_ is tested again because an event fired while advancing it may have called Play,
        // which clears it. The tolerance absorbs rounding: three float steps of 0.1 sum to
        // slightly less than the float 0.3, and would otherwise need a fourth frame.
        if (next_.state >= 0 && fadeElapsed_ + kEndTolerance >= fadeDuration_) {
            // The state keeps the time it gained while fading in, so its clip runs on without a
            // jump.
            current_ = next_;
            next_ = Playing{};
            ++playSerial_;
        }
    }
    // An event may have swapped the controller; the new one is bound on the next frame.
    if (bound_ != controller) return;
    // The current pose must be written first and in full, since the second call blends from what
    // the transforms hold. With 0.1 of a 0.4 second fade elapsed, the new state gets weight 0.25.
    ApplyPose(current_, 1.0f);
    if (next_.state >= 0) ApplyPose(next_, Mathf::Clamp01(static_cast<float>(fadeElapsed_ / fadeDuration_)));
    // IK corrects the pose just written, so running it earlier would let the clips overwrite its
    // result.
    if (controller->ikPass) RunIK();
}

// Any-state transitions come before the state's own, and within a list the first that holds wins;
// at most one is taken per frame.
void Animator::EvaluateTransitions() {
    if (next_.state >= 0) return;
    // Most frames change nothing a condition reads (a looping idle can play for minutes).
    if (quietSerial_ == playSerial_ && quietParams_ == paramChanges_) return;
    bool timed = false;
    for (const AnimatorTransition& t : controller->anyStateTransitions) {
        if (t.destination == current_.state && !t.canTransitionToSelf) continue;
        // An exit time can come due with no parameter or state change, so one such transition
        // keeps the search running each frame.
        timed = timed || t.hasExitTime;
        if (Holds(t)) return Take(t);
    }
    for (const AnimatorTransition& t : controller->states[static_cast<size_t>(current_.state)].transitions) {
        timed = timed || t.hasExitTime;
        if (Holds(t)) return Take(t);
    }
    if (timed) return;
    quietSerial_ = playSerial_;
    quietParams_ = paramChanges_;
}

// All conditions must hold. Exit time counts plays: 0.9 holds from 90% of the first play on, and
// still does at 1.2. A transition with neither exit time nor conditions holds at once.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.hasExitTime && InfoOf(current_).normalizedTime < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Param& p = params_[static_cast<size_t>(c.parameterIndex)];
        const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p.b; break;
            case AnimatorConditionMode::IfNot: ok = !p.b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            // The threshold is rounded to compare whole numbers: 1.8 matches 2.
            case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
            case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Triggers are cleared when the fade starts, not when it ends, so one set during the fade waits
// for the next transition. Bools keep their value.
void Animator::Take(const AnimatorTransition& t) {
    // The transition uses up the triggers it tested.
    for (const AnimatorCondition& c : t.conditions) {
        Param& p = params_[static_cast<size_t>(c.parameterIndex)];
        if (p.type == AnimatorParameterType::Trigger) SetFlag(p, false);
    }
    StartFade(t.destination, t.duration);
}

void Animator::AdvancePlaying(Playing& p, double dt) {
    const double from = p.time;
    const bool includeFrom = p.fresh;
    const float stateSpeed = controller->states[static_cast<size_t>(p.state)].speed;
    // Both speeds multiply: a frame of 0.1 seconds at Animator speed 2 and state speed 0.5 moves
    // the clip by 0.1.
    p.time += dt * stateSpeed;
    // Must come before the events: a handler may start a new state in this same slot, and clearing
    // the flag afterwards would lose that state's events at its start.
    p.fresh = false;
    FireEvents(p, from, p.time, includeFrom);
}

// Each event whose time lies in (from, to] fires once ([from, to] on the state's first
// step), once per loop for looping clips, however many events one frame steps over.
void Animator::FireEvents(const Playing& p, double from, double to, bool includeFrom) {
    const AnimationClip* clip = controller->states[static_cast<size_t>(p.state)].clip;
    // Time running backwards fires nothing.
    if (!clip || clip->events.empty() || to < from) return;
    const uint32_t serial = playSerial_;
    // Leaving out `from` keeps an event on a frame boundary from firing twice: one at 0.5 fires in
    // the step 0.4 to 0.5, not in 0.5 to 0.6.
    auto due = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    const double len = clip->length;
    if (!clip->loop || len <= 0.0) {
        for (const ClipEvent& e : clip->events) {
            if (!due(e.time)) continue;
            FireEvent(*clip, e);
            if (serial != playSerial_ || bound_ != controller) return;
        }
        return;
    }
    // Times count on across loops, so each loop's events are shifted by k lengths. With a 1 second
    // clip, an event at 0.25 and a step from 0.9 to 2.3, k runs 0 to 2 and the event fires at 1.25
    // and 2.25.
    double first = std::floor(from / len);
    const double last = std::floor(to / len);
    if (last - first > 16) first = last - 16;  // a frame of many tiny loops fires the last few
    for (double k = first; k <= last; ++k) {
        for (const ClipEvent& e : clip->events) {
            if (!due(e.time + k * len)) continue;
            FireEvent(*clip, e);
            if (serial != playSerial_ || bound_ != controller) return;
        }
    }
}

// Called on every component of the animated object that has an operation of that name.
void Animator::FireEvent(const AnimationClip& clip, const ClipEvent& e) {
    GameObject* go = gameObject();
    const auto& components = go->components();
    const size_t count = components.size();
    bool handled = false;
    static const nlohmann::json kNoArgument;
    const nlohmann::json& argument = e.argument.value ? *e.argument.value : kNoArgument;
    // An operation may add or remove components, so the list is indexed afresh instead of
    // iterated. Those added during the event aren't called, and the second bound covers a list
    // that shrank.
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->lifecycle().pendingDestroy) continue;
        // The call stands left of the || so that it still runs on later components once one has
        // handled the event.
        handled = ComponentRegistry::CallMethod(c, e.function, argument) || handled;
    }
    if (!handled)
        Debug::LogWarning("Animation event '" + e.function + "' of clip '" + clip.name() + "': no component on '" +
                          go->name() + "' has an operation of that name; register one with Method(\"" + e.function +
                          "\", ...)");
}

// Needs a state with a clip; ApplyPose checks that first.
double Animator::ClipTime(const Playing& p) const {
    const AnimatorState& s = controller->states[static_cast<size_t>(p.state)];
    const double len = s.clip->length;
    double t = p.time;
    // The offset is a fraction of the clip: 0.25 on a 2 second clip adds 0.5 seconds. It shifts
    // the pose but not the events, which go by p.time.
    if (s.cycleOffsetIndex >= 0) t += static_cast<double>(params_[static_cast<size_t>(s.cycleOffsetIndex)].f) * len;
    if (len <= 0.0) return 0.0;
    if (s.clip->loop) {
        // fmod keeps the sign, so -0.5 in a 2 second clip is lifted to 1.5; 5.3 wraps to 1.3.
        t = std::fmod(t, len);
        return t < 0.0 ? t + len : t;
    }
    return t < 0.0 ? 0.0 : (t > len ? len : t);
}

// Writes the state's clip at its time; below weight 1 (the state being faded in) it
// blends from the pose already there.
void Animator::ApplyPose(const Playing& p, float weight) {
    const AnimatorState& s = controller->states[static_cast<size_t>(p.state)];
    if (!s.clip) return;
    const float time = static_cast<float>(ClipTime(p));
    const uint32_t start = bindingStart_[static_cast<size_t>(p.state)];
    const bool whole = weight >= 1.0f;
    for (size_t i = 0; i < s.clip->curves.size(); ++i) {
        // Curve i of the clip pairs with entry start + i, the order BindTransforms laid down.
        Transform* t = bindings_[start + i].get();
        if (!t) continue;
        const ClipCurve& c = s.clip->curves[i];
        float v[4];
        if (c.still)
            std::copy_n(c.stillValue, 4, v);
        else
            c.Sample(time, v);
        // A held key or a still curve gives what the transform already holds; setting it
        // again would only mark the subtree moved, for physics and the renderer to look at.
        switch (c.property) {
            case ClipProperty::LocalPosition: {
                const Vector3 to(v[0], v[1], v[2]);
                const Vector3 p = whole ? to : Vector3::LerpUnclamped(t->localPosition(), to, weight);
                if (!Mathf::SameBits(p, t->localPosition())) t->setLocalPosition(p);
                break;
            }
            case ClipProperty::LocalScale: {
                const Vector3 to(v[0], v[1], v[2]);
                const Vector3 s = whole ? to : Vector3::LerpUnclamped(t->localScale(), to, weight);
                if (!Mathf::SameBits(s, t->localScale())) t->setLocalScale(s);
                break;
            }
            case ClipProperty::LocalEulerAngles:
            case ClipProperty::LocalRotation: {
                // A part nothing follows is turned when it is next read (see Transform).
                if (whole && !c.still && c.property == ClipProperty::LocalEulerAngles) {
                    t->PoseLocalEulerAngles({v[0], v[1], v[2]});
                    break;
                }
                // A still Euler curve is handled here too, as its rotation was worked out at load
                // and needs no conversion.
                const Quaternion to = c.still                                  ? c.stillRotation
                                      : c.property == ClipProperty::LocalRotation ? Quaternion(v[0], v[1], v[2], v[3])
                                                                                 : Quaternion::Euler(v[0], v[1], v[2]);
                if (whole && c.still && Mathf::SameBits(c.stillPosed, t->localRotation())) break;
                const Quaternion q = whole ? to : Quaternion::Slerp(t->localRotation(), to, weight);
                t->SetLocalRotationIfChanged(q);
                break;
            }
            case ClipProperty::Active: {
                const bool on = v[0] >= 0.5f;
                // On and off can't be blended, so a state fading in takes over halfway: after 0.2
                // seconds of a 0.4 second fade.
                if (weight >= 0.5f && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
                break;
            }
        }
    }
}

// Handlers run first so that the goals they set apply to this frame's pose. Goals persist, so a
// weight left above zero keeps acting without further calls.
void Animator::RunIK() {
    const auto& components = gameObject()->components();
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<AnimatorIKHandler*>(c)) h->OnAnimatorIK(0);
    }
    // A handler may have swapped the controller, and the bones found for the old one must not be
    // used with the new.
    if (bound_ != controller) return;
    for (int g = 0; g < 4; ++g) {
        const IKGoalValues& goal = goals_[g];
        if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) continue;
        Transform* upper = ikBones_[g][0].get();
        Transform* lower = ikBones_[g][1].get();
        Transform* end = ikBones_[g][2].get();
        // A limb needs all three bones, even when just the end's rotation is asked for.
        if (!upper || !lower || !end) continue;
        if (goal.positionWeight > 0.0f)
            TwoBoneIK::Solve(upper, lower, end, goal.position, goal.positionWeight, hints_[g].position,
                             hints_[g].weight);
        // Blended after the position solve, so it starts from the rotation the end has by then.
        if (goal.rotationWeight > 0.0f)
            end->setRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
    if (lookAtWeight_ > 0.0f)
        if (Transform* head = headBone_.get()) TwoBoneIK::LookAt(head, lookAtPosition_, lookAtWeight_);
}

// The mask keeps the index within the four goals; a value of 4 would wrap to 0. The hint setters
// do the same.
void Animator::SetIKPosition(IKGoal goal, Vector3 position) { goals_[static_cast<int>(goal) & 3].position = position; }
void Animator::SetIKPositionWeight(IKGoal goal, float weight) {
    goals_[static_cast<int>(goal) & 3].positionWeight = Mathf::Clamp01(weight);
}
// Normalised once here, so RunIK can blend towards it as it stands.
void Animator::SetIKRotation(IKGoal goal, Quaternion rotation) {
    goals_[static_cast<int>(goal) & 3].rotation = rotation.normalized();
}
void Animator::SetIKRotationWeight(IKGoal goal, float weight) {
    goals_[static_cast<int>(goal) & 3].rotationWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKHintPosition(IKHint hint, Vector3 position) {
    hints_[static_cast<int>(hint) & 3].position = position;
}
void Animator::SetIKHintPositionWeight(IKHint hint, float weight) {
    hints_[static_cast<int>(hint) & 3].weight = Mathf::Clamp01(weight);
}
void Animator::SetLookAtPosition(Vector3 position) { lookAtPosition_ = position; }
void Animator::SetLookAtWeight(float weight) { lookAtWeight_ = Mathf::Clamp01(weight); }
Vector3 Animator::GetIKPosition(IKGoal goal) const { return goals_[static_cast<int>(goal) & 3].position; }
float Animator::GetIKPositionWeight(IKGoal goal) const { return goals_[static_cast<int>(goal) & 3].positionWeight; }

TB_REGISTER_COMPONENT(Animator);

}  // namespace tb
