#pragma once
#include "platform/anim/TweenHandle.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace tb {

class Transform;

// The tween facility: moves, turns or scales a transform to a target over a duration.
// A tween starts at once, reads its start value on its first step, advances once per
// frame after the routines (by scaled time unless told otherwise), lands exactly on
// the target in the frame its duration is reached, and then runs its OnComplete.
// The default easing is OutQuad. A tween whose transform is destroyed ends silently.
//
//   Tween::Rotate(rig, Vector3(0, yaw, 0), 0.5f).SetEase(Ease::OutSine);
//   Tween::Scale(piece, 0.01f, d).SetEase(Ease::OutCubic).OnComplete([go] { Object::Destroy(go); });
class Tween {
public:
    static TweenHandle Move(Transform* t, Vector3 to, float duration);
    static TweenHandle LocalMove(Transform* t, Vector3 to, float duration);
    // Rotations take the shortest way from where the transform stands to the target.
    static TweenHandle Rotate(Transform* t, Vector3 eulerTo, float duration);
    static TweenHandle Rotate(Transform* t, Quaternion to, float duration);
    static TweenHandle LocalRotate(Transform* t, Vector3 eulerTo, float duration);
    static TweenHandle LocalRotate(Transform* t, Quaternion to, float duration);
    // Scales act on the local scale, as scaling does in the component engine.
    static TweenHandle Scale(Transform* t, Vector3 to, float duration);
    static TweenHandle Scale(Transform* t, float uniformTo, float duration);
    // One axis of the local scale; the other two stay free for other code.
    static TweenHandle ScaleX(Transform* t, float to, float duration);
    static TweenHandle ScaleY(Transform* t, float to, float duration);
    static TweenHandle ScaleZ(Transform* t, float to, float duration);

    // Every tween on `t`; returns how many there were.
    static int Kill(const Transform* t, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Transform* t);
    static int activeCount();
};

}  // namespace tb
