/*
 * Loads animator controllers from JSON and readies them for playing. LoadController parses the
 * file, Read fills the fields key by key, and Resolve then turns names into hashes and indices, so
 * that playback needs no string comparisons. Errors gather in the LoadContext instead of ending
 * the load at the first one, and a controller with any error is dropped whole. The Reflect
 * functions list the fields a file may set; the hashes and indices are left out because Resolve
 * derives them.
 */
#include "platform/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationJson.h"
#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace tb {

// Lets a default be written as a number or as true/false, stored as one double with true as 1. The
// parameter's type is not known here, so Animator::Init converts the value when it builds the
// parameters.
template <>
struct FieldCodec<AnimatorParameterDefault> {
    static bool Read(const nlohmann::json& j, AnimatorParameterDefault& v, LoadContext& ctx) {
        if (j.is_boolean()) return v.value = j.get<bool>() ? 1.0 : 0.0, true;
        if (j.is_number()) return v.value = j.get<double>(), true;
        ctx.Error(std::string("expected a number or true/false, found ") + codec::KindOf(j));
        return false;
    }
};

void AnimatorParameter::Reflect(StructBuilder<AnimatorParameter>& b) {
    b.Field("name", &AnimatorParameter::name).Field("type", &AnimatorParameter::type);
    b.Field("default", &AnimatorParameter::defaultValue);
}

void AnimatorCondition::Reflect(StructBuilder<AnimatorCondition>& b) {
    b.Field("parameter", &AnimatorCondition::parameter).Field("mode", &AnimatorCondition::mode);
    b.Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Reflect(StructBuilder<AnimatorTransition>& b) {
    b.Field("to", &AnimatorTransition::to).Field("conditions", &AnimatorTransition::conditions);
    b.Field("duration", &AnimatorTransition::duration).Field("hasExitTime", &AnimatorTransition::hasExitTime);
    b.Field("exitTime", &AnimatorTransition::exitTime);
    b.Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorState::Reflect(StructBuilder<AnimatorState>& b) {
    b.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
    b.Field("cycleOffsetParameter", &AnimatorState::cycleOffsetParameter);
    b.Field("transitions", &AnimatorState::transitions);
}

void IKLimb::Reflect(StructBuilder<IKLimb>& b) {
    b.Field("upper", &IKLimb::upper).Field("lower", &IKLimb::lower).Field("end", &IKLimb::end);
}

void IKBones::Reflect(StructBuilder<IKBones>& b) {
    b.Field("leftFoot", &IKBones::leftFoot).Field("rightFoot", &IKBones::rightFoot);
    b.Field("leftHand", &IKBones::leftHand).Field("rightHand", &IKBones::rightHand).Field("head", &IKBones::head);
}

const IKLimb& IKBones::limb(IKGoal g) const {
    switch (g) {
        case IKGoal::LeftFoot: return leftFoot;
        case IKGoal::RightFoot: return rightFoot;
        case IKGoal::LeftHand: return leftHand;
        // Covers RightHand and also any value outside the enum, so a reference to a real member is
        // returned in every case.
        default: return rightHand;
    }
}

// Gives the first match or -1. Resolve relies on getting the first one to detect duplicates.
int AnimatorController::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::Read(const nlohmann::json& j, LoadContext& ctx) {
    if (!AnimationJson::CheckType(j, "AnimatorController", ctx)) return nullptr;
    auto c = std::make_unique<AnimatorController>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Set before the value is read, so that errors recorded while reading it can name the key.
        ctx.field = it.key();
        const std::string& k = it.key();
        // Already checked above; without this it would be reported as an unknown field.
        if (k == "type") continue;
        if (k == "parameters") {
            ReadValue(it.value(), c->parameters, ctx);
        } else if (k == "states") {
            ReadValue(it.value(), c->states, ctx);
        } else if (k == "anyStateTransitions") {
            ReadValue(it.value(), c->anyStateTransitions, ctx);
        } else if (k == "defaultState") {
            ReadValue(it.value(), c->defaultState, ctx);
        } else if (k == "ikPass") {
            ReadValue(it.value(), c->ikPass, ctx);
        } else if (k == "ik") {
            ReadValue(it.value(), c->ik, ctx);
        } else {
            ctx.Error(
                "unknown field (a controller has parameters, states, anyStateTransitions, defaultState, ikPass "
                "and ik)");
        }
    }
    ctx.field.clear();
    // Resolve runs only on fields that were all read without error, so it does not add follow-on
    // errors about names missing because of a failed read.
    if (ctx.failed() || !c->Resolve(ctx)) return nullptr;
    return c;
}

// Names to indices, with one error for each name that leads nowhere.
bool AnimatorController::Resolve(LoadContext& ctx) {
    // The entry gets its hash just before the search, so FindParameter finds the entry itself or
    // an earlier one. For the names a, b, a the third search gives 0 instead of 2 and is reported.
    for (size_t i = 0; i < parameters.size(); ++i) {
        AnimatorParameter& p = parameters[i];
        p.hash = Animator::StringToHash(p.name);
        ctx.field = "parameters[" + std::to_string(i) + "]";
        if (p.name.empty()) ctx.Error("a parameter needs a name");
        if (FindParameter(p.hash) != static_cast<int>(i))
            ctx.Error("parameter '" + p.name + "' is listed twice (or its hash matches an earlier parameter)");
    }
    ctx.field = "states";
    // The Animator enters a state as soon as it binds a controller, so one has to exist.
    if (states.empty()) ctx.Error("a controller needs at least one state");
    // All state hashes are set in this pass before transitions are resolved in the next, because a
    // transition may lead to a state listed later.
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorState& s = states[i];
        s.nameHash = Animator::StringToHash(s.name);
        if (FindState(s.nameHash) != static_cast<int>(i)) ctx.Error("state '" + s.name + "' is listed twice");
    }
    for (AnimatorState& s : states) {
        ctx.field = "states (" + s.name + ")";
        if (!s.cycleOffsetParameter.empty()) {
            s.cycleOffsetIndex = FindParameter(Animator::StringToHash(s.cycleOffsetParameter));
            // The index is tested first, as -1 would read outside the list. The type must be Float
            // because Animator::ClipTime reads the float value.
            if (s.cycleOffsetIndex < 0 ||
                parameters[static_cast<size_t>(s.cycleOffsetIndex)].type != AnimatorParameterType::Float)
                ctx.Error("cycleOffsetParameter '" + s.cycleOffsetParameter + "' is not a float parameter");
        }
        for (AnimatorTransition& t : s.transitions) ResolveTransition(t, "state '" + s.name + "'", ctx);
    }
    ctx.field = "anyStateTransitions";
    for (AnimatorTransition& t : anyStateTransitions) ResolveTransition(t, "any state", ctx);
    ctx.field = "defaultState";
    // Naming a default state is optional; without one defaultStateIndex keeps its initial value.
    if (!defaultState.empty()) {
        defaultStateIndex = FindState(Animator::StringToHash(defaultState));
        if (defaultStateIndex < 0) ctx.Error("no state named '" + defaultState + "'");
    }
    ctx.field.clear();
    return !ctx.failed();
}

namespace {

// Pairs each mode with the parameter values Animator::Holds reads for it. Equals and NotEqual read
// the integer, so Float is limited to Greater and Less. Int takes all four comparisons, and a
// trigger can be tested for being set but not for being unset.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
        case AnimatorParameterType::Trigger: return mode == M::If;
        case AnimatorParameterType::Bool: return mode == M::If || mode == M::IfNot;
        case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
        case AnimatorParameterType::Int: return mode != M::If && mode != M::IfNot;
    }
    // Reached when the type holds a value outside the enum.
    return false;
}

}  // namespace

// Goes on to the conditions even when the destination is unknown, so one load reports every bad
// name in the transition.
void AnimatorController::ResolveTransition(AnimatorTransition& t, const std::string& where, LoadContext& ctx) {
    t.destination = FindState(Animator::StringToHash(t.to));
    if (t.destination < 0) ctx.Error(where + ": a transition goes to '" + t.to + "', which is not a state");
    for (AnimatorCondition& c : t.conditions) {
        c.parameterIndex = FindParameter(Animator::StringToHash(c.parameter));
        if (c.parameterIndex < 0) {
            ctx.Error(where + ", transition to '" + t.to + "': no parameter named '" + c.parameter + "'");
            // The type check below would index parameters with -1.
            continue;
        }
        const AnimatorParameterType type = parameters[static_cast<size_t>(c.parameterIndex)].type;
        if (!ModeFits(c.mode, type))
            ctx.Error(where + ", transition to '" + t.to + "': mode " +
                      std::string(EnumNames<AnimatorConditionMode>::Name(c.mode)) + " does not apply to the " +
                      std::string(EnumNames<AnimatorParameterType>::Name(type)) + " parameter '" + c.parameter + "'");
    }
}

namespace {

// A file that cannot be read as JSON returns null before a LoadContext exists. For errors in the
// content, everything Read gathered is logged in one message.
std::unique_ptr<Object> LoadController(const std::filesystem::path& file, std::string_view path) {
    nlohmann::json j;
    if (!Resources::ReadJson(file, j)) return nullptr;
    LoadContext ctx(file.string());
    std::unique_ptr<AnimatorController> c = AnimatorController::Read(j, ctx);
    if (!c) {
        Debug::LogError(ctx.ErrorText());
        return nullptr;
    }
    // The name keeps the extension but not the folders: "enemies/wolf.json" becomes "wolf.json".
    // Animator warnings show it.
    c->setName(std::filesystem::path(std::string(path)).filename().string());
    return c;
}

// Initialising this constant runs the lambda at program start, which registers the loader without
// an explicit call. The value itself carries no information, hence maybe_unused.
const bool kControllerLoaderRegistered [[maybe_unused]] = [] {
    Resources::RegisterLoader(typeid(AnimatorController), {".json"}, LoadController);
    return true;
}();

}  // namespace

}  // namespace tb
