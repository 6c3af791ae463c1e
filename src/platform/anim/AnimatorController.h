#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Object.h"

namespace tb {

class AnimationClip;
class LoadContext;
template <class V>
class StructBuilder;

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };
// If: a trigger is set or a bool is true; IfNot: a bool is false; Greater / Less: a
// float or int against the threshold; Equals / NotEqual: an int against the threshold.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
// Inverse-kinematics goals and the hints that bend their middle joints, pairwise.
enum class IKGoal : uint8_t { LeftFoot, RightFoot, LeftHand, RightHand };
enum class IKHint : uint8_t { LeftKnee, RightKnee, LeftElbow, RightElbow };

}  // namespace tb

TB_ENUM_NAMES(tb::AnimatorParameterType, "Float", "Int", "Bool", "Trigger");
TB_ENUM_NAMES(tb::AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");

namespace tb {

// A parameter's start value: a number, or true / false for bools.
struct AnimatorParameterDefault {
    double value = 0.0;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    AnimatorParameterDefault defaultValue;
    int hash = 0;  // Animator::StringToHash(name)
    static void Reflect(StructBuilder<AnimatorParameter>& b);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // resolved at load
    static void Reflect(StructBuilder<AnimatorCondition>& b);
};

// Taken when every condition holds and, with an exit time, once the state has played
// that fraction of its clip (1 = one whole play). `duration` is the cross-fade in
// seconds; 0 switches at once.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.0f;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;  // any-state transitions only
    int destination = -1;              // resolved at load
    static void Reflect(StructBuilder<AnimatorTransition>& b);
};

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;  // none: the state holds the pose
    float speed = 1.0f;
    // A float parameter (0..1) that shifts where in its cycle the clip plays, so that
    // copies of one model do not move in step.
    std::string cycleOffsetParameter;
    std::vector<AnimatorTransition> transitions;
    int nameHash = 0;
    int cycleOffsetIndex = -1;
    static void Reflect(StructBuilder<AnimatorState>& b);
};

// Bones of a two-bone limb, as paths below the animated object.
struct IKLimb {
    std::string upper, lower, end;
    bool defined() const { return !upper.empty() && !lower.empty() && !end.empty(); }
    static void Reflect(StructBuilder<IKLimb>& b);
};

struct IKBones {
    IKLimb leftFoot, rightFoot, leftHand, rightHand;
    std::string head;
    const IKLimb& limb(IKGoal g) const;
    static void Reflect(StructBuilder<IKBones>& b);
};

// An animation controller asset: parameters, states with clips and the transitions
// between them, and the bones the inverse-kinematics pass may move. One layer. Loaded
// from assets/Animation/ by Resources::Load<AnimatorController>; see the README there.
class AnimatorController : public Object {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own
    std::string defaultState;                             // empty: the first state
    int defaultStateIndex = 0;
    bool ikPass = false;  // call the IK handlers and solve the IK goals every frame
    IKBones ik;

    int FindState(int nameHash) const;
    int FindParameter(int hash) const;

    // Builds a controller from its JSON; faults go to `ctx` (null when there were any).
    static std::unique_ptr<AnimatorController> Read(const nlohmann::json& j, LoadContext& ctx);

private:
    bool Resolve(LoadContext& ctx);
    void ResolveTransition(AnimatorTransition& t, const std::string& where, LoadContext& ctx);
};

}  // namespace tb
