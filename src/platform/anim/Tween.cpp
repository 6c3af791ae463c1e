/*
 * Turns the static tween calls into work for the TweenRunner owned by the engine's animation
 * module. Everything that starts a tween ends up in the local Start, which logs an error and
 * returns an empty handle when there is no module. Kills and queries go through Existing instead
 * and answer 0 or false in that case.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/AnimationModule.h"
#include "platform/anim/TweenRunner.h"
#include "platform/core/Debug.h"

namespace tb {
namespace {

// A null transform is passed on: the runner warns and returns an empty handle, on which chained
// setters do nothing.
TweenHandle Start(TweenProperty property, Transform* t, Vector3 to, Quaternion rotationTo, float duration,
                  int axis = 0) {
    AnimationModule* m = AnimationModule::Get();
    if (!m) {
        Debug::LogError("Tween: no engine is running; tweens need one");
        return {};
    }
    return m->tweens().Start(property, t, to, rotationTo, axis, duration);
}

// Uses Find rather than Get, so asking about tweens or killing them does not bring the module into
// being.
TweenRunner* Existing() {
    AnimationModule* m = AnimationModule::Find();
    return m ? &m->tweens() : nullptr;
}

}  // namespace

TweenHandle Tween::Move(Transform* t, Vector3 to, float duration) {
    return Start(TweenProperty::Position, t, to, {}, duration);
}

TweenHandle Tween::LocalMove(Transform* t, Vector3 to, float duration) {
    return Start(TweenProperty::LocalPosition, t, to, {}, duration);
}

// The angles become a quaternion first, so whole turns are lost: a yaw of 450 ends, and travels,
// as a yaw of 90.
TweenHandle Tween::Rotate(Transform* t, Vector3 eulerTo, float duration) {
    return Rotate(t, Quaternion::Euler(eulerTo), duration);
}

TweenHandle Tween::Rotate(Transform* t, Quaternion to, float duration) {
    // Normalised up front because the last step writes this value to the transform as it stands,
    // without interpolating.
    return Start(TweenProperty::Rotation, t, {}, to.normalized(), duration);
}

TweenHandle Tween::LocalRotate(Transform* t, Vector3 eulerTo, float duration) {
    return LocalRotate(t, Quaternion::Euler(eulerTo), duration);
}

TweenHandle Tween::LocalRotate(Transform* t, Quaternion to, float duration) {
    return Start(TweenProperty::LocalRotation, t, {}, to.normalized(), duration);
}

TweenHandle Tween::Scale(Transform* t, Vector3 to, float duration) {
    return Start(TweenProperty::LocalScale, t, to, {}, duration);
}

TweenHandle Tween::Scale(Transform* t, float uniformTo, float duration) {
    return Scale(t, Vector3(uniformTo, uniformTo, uniformTo), duration);
}

TweenHandle Tween::ScaleX(Transform* t, float to, float duration) {
    // The single target value travels in x whichever axis is meant; the last argument selects the
    // axis (0, 1 or 2 for x, y, z).
    return Start(TweenProperty::LocalScaleAxis, t, Vector3(to, 0, 0), {}, duration, 0);
}

TweenHandle Tween::ScaleY(Transform* t, float to, float duration) {
    return Start(TweenProperty::LocalScaleAxis, t, Vector3(to, 0, 0), {}, duration, 1);
}

TweenHandle Tween::ScaleZ(Transform* t, float to, float duration) {
    return Start(TweenProperty::LocalScaleAxis, t, Vector3(to, 0, 0), {}, duration, 2);
}

int Tween::Kill(const Transform* t, bool complete) {
    TweenRunner* r = Existing();
    return r ? r->KillTarget(t, complete) : 0;
}

int Tween::KillAll(bool complete) {
    TweenRunner* r = Existing();
    return r ? r->KillAll(complete) : 0;
}

bool Tween::IsTweening(const Transform* t) {
    TweenRunner* r = Existing();
    return r && r->IsTweening(t);
}

int Tween::activeCount() {
    TweenRunner* r = Existing();
    return r ? r->activeCount() : 0;
}

}  // namespace tb
