#include "platform/anim/TwoBoneIK.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

namespace tb {
namespace {

constexpr float kTiny = 1e-6f;

float AngleBetween(Vector3 a, Vector3 b) {
    return Mathf::Acos(Mathf::Clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f));
}

// Swings the limb about the shoulder–hand line so that the elbow lies on the hint's side.
void BendTowardsHint(Transform* upper, Transform* lower, Transform* end, Vector3 hint, float hintWeight) {
    const Vector3 a = upper->position();
    const Vector3 axis = (end->position() - a).normalized();
    if (axis.sqrMagnitude() < kTiny) return;
    const Vector3 elbow = Vector3::ProjectOnPlane(lower->position() - a, axis);
    const Vector3 toward = Vector3::ProjectOnPlane(hint - a, axis);
    if (elbow.sqrMagnitude() < kTiny || toward.sqrMagnitude() < kTiny) return;
    const float degrees = Vector3::SignedAngle(elbow, toward, axis) * Mathf::Clamp01(hintWeight);
    upper->setRotation(Quaternion::AngleAxis(degrees, axis) * upper->rotation());
}

}  // namespace

void TwoBoneIK::Solve(Transform* upper, Transform* lower, Transform* end, Vector3 goal, float weight, Vector3 hint,
                      float hintWeight) {
    if (hintWeight > 0.0f) BendTowardsHint(upper, lower, end, hint, hintWeight);
    const Vector3 a = upper->position(), b = lower->position(), c = end->position();
    const Vector3 t = Vector3::LerpUnclamped(c, goal, Mathf::Clamp01(weight));
    const float lab = (b - a).magnitude(), lbc = (c - b).magnitude();
    if (lab < kTiny || lbc < kTiny) return;

    // 1. The elbow angle that makes the shoulder–hand distance the goal's distance.
    const float reach = Mathf::Clamp((t - a).magnitude(), Mathf::Abs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);
    const float elbowNow = AngleBetween(a - b, c - b);
    const float elbowWanted =
        Mathf::Acos(Mathf::Clamp((lab * lab + lbc * lbc - reach * reach) / (2.0f * lab * lbc), -1.0f, 1.0f));
    Vector3 bendAxis = Vector3::Cross(a - b, c - b).normalized();
    if (bendAxis.sqrMagnitude() < kTiny) {
        // A straight limb has no plane of its own: bend it in the plane of the hint (the
        // axis taken so that the elbow, not the hand, goes to the hint's side), or any.
        bendAxis = Vector3::Cross(hint - b, a - b).normalized();
        if (bendAxis.sqrMagnitude() < kTiny) bendAxis = Vector3::Cross(a - b, Vector3::up()).normalized();
        if (bendAxis.sqrMagnitude() < kTiny) bendAxis = Vector3::Cross(a - b, Vector3::right()).normalized();
    }
    lower->setRotation(Quaternion::AngleAxis((elbowWanted - elbowNow) * Mathf::Rad2Deg, bendAxis) * lower->rotation());

    // 2. Turn the whole limb from where the hand now is onto the goal, by way of where
    //    the hand was, so that the limb's plane turns as little as possible.
    const Vector3 bent = end->position() - a;
    const Quaternion back = Quaternion::FromToRotation(bent, c - a);
    const Quaternion swing = Quaternion::FromToRotation(c - a, t - a);
    upper->setRotation(swing * back * upper->rotation());
}

void TwoBoneIK::LookAt(Transform* head, Vector3 target, float weight) {
    const Vector3 dir = target - head->position();
    if (dir.sqrMagnitude() < kTiny) return;
    const Quaternion now = head->rotation();
    const Quaternion looking = Quaternion::FromToRotation(head->forward(), dir) * now;
    head->setRotation(Quaternion::Slerp(now, looking, Mathf::Clamp01(weight)));
}

}  // namespace tb
