#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace tb {

class AnimationClip;
struct ClipEvent;
template <class T>
class TypeBuilder;

// Where a state stands, as the Animator reports it.
struct AnimatorStateInfo {
    int nameHash = 0;
    float normalizedTime = 0.0f;  // plays so far: 0.5 halfway through the first, 2 after two loops
    float length = 0.0f;          // of the clip, in seconds
    float speed = 1.0f;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

// Plays an AnimatorController on its object: parameters set by game code choose
// states through the controller's transitions; each state's clip poses the transforms
// below the object and calls its animation events on the object's components. Driven
// by the AnimationModule once per frame after the tweens, while enabled.
//
// Parameters are addressed by Animator::StringToHash(name) (or by name). A trigger
// stays set until a transition uses it or ResetTrigger clears it. While a cross-fade
// runs, no other transition starts; Play() cuts it short. The Animator keeps its state
// and parameters while disabled.
class Animator : public Component {
public:
    AnimatorController* controller = nullptr;
    float speed = 1.0f;
    bool unscaledTime = false;  // advance by unscaled time (screens that run while paused)

    // FNV-1a over the name's bytes: the same value in every run and on every machine.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    // Also reads whether a trigger is set.
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool HasParameter(int id) const;

    // Switches to a state at once (the pose follows in this frame's animation step),
    // at a point of its clip given as a fraction of one play.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void PlayHash(int stateNameHash, float normalizedTime = 0.0f);
    // Fades from the current state to another over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration);
    bool HasState(int stateNameHash) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The state being faded in; nameHash 0 when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const;

    // Inverse kinematics: goals and weights for the bones the controller names. Set
    // them from an AnimatorIKHandler; they stay until changed.
    void SetIKPosition(IKGoal goal, Vector3 position);
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotation(IKGoal goal, Quaternion rotation);
    void SetIKRotationWeight(IKGoal goal, float weight);
    void SetIKHintPosition(IKHint hint, Vector3 position);
    void SetIKHintPositionWeight(IKHint hint, float weight);
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight);
    Vector3 GetIKPosition(IKGoal goal) const;
    float GetIKPositionWeight(IKGoal goal) const;
    float GetLookAtWeight() const { return lookAtWeight_; }

    // Finds the animated transforms again (after children were added or renamed).
    void Rebind();

    // One frame (AnimationModule): transitions, clip times and events, pose, IK.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct Param {
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // A state being played: the current one, or the one a cross-fade leads to.
    struct Playing {
        int state = -1;
        double time = 0.0;  // seconds into the state, growing past the clip's length
        bool fresh = true;  // events at the very start still to fire
    };
    struct IKGoalValues {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct IKHintValues {
        Vector3 position;
        float weight = 0.0f;
    };

    bool Ready() const;
    void Init();
    void BindTransforms();
    Param* FindParam(int id, AnimatorParameterType type, bool triggerAsBool = false) const;
    void WarnOnce(int id, const std::string& what) const;
    void EnterState(int state, double time);
    void EvaluateTransitions();
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void SetFlag(Param& p, bool value);
    void StartFade(int state, float duration);
    void AdvancePlaying(Playing& p, double dt);
    void FireEvents(const Playing& p, double from, double to, bool includeFrom);
    void FireEvent(const AnimationClip& clip, const ClipEvent& e);
    double ClipTime(const Playing& p) const;
    void ApplyPose(const Playing& p, float weight);
    void RunIK();
    AnimatorStateInfo InfoOf(const Playing& p) const;

    // Built when the controller is first used (and again if it is replaced); reading a
    // parameter may be that first use.
    const AnimatorController* bound_ = nullptr;
    mutable std::vector<Param> params_;
    std::vector<Ref<Transform>> bindings_;  // one per curve, state by state
    std::vector<uint32_t> bindingStart_;    // per state
    Ref<Transform> ikBones_[4][3];
    Ref<Transform> headBone_;

    Playing current_, next_;
    double fadeElapsed_ = 0.0;
    float fadeDuration_ = 0.0f;
    uint32_t playSerial_ = 0;  // changes whenever the state changes; events stop firing on a change
    uint32_t paramChanges_ = 0;  // counts parameter values set to something new
    // A look at the transitions that found none holding and none waiting on an exit
    // time: until the state or a parameter changes, another look finds the same.
    uint32_t quietSerial_ = UINT32_MAX, quietParams_ = 0;  // none yet

    IKGoalValues goals_[4];
    IKHintValues hints_[4];
    Vector3 lookAtPosition_;
    float lookAtWeight_ = 0.0f;

    mutable std::vector<int> warned_;
};

}  // namespace tb
