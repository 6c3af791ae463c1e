#pragma once
#include "platform/core/Vector3.h"

namespace tb {

class Transform;

// The Animator's inverse-kinematics solvers, working on world placements of bones.
class TwoBoneIK {
public:
    // Turns `upper` and `lower` so that `end` reaches towards `goal` (fully at weight 1,
    // part way below), keeping the bone lengths; the middle joint bends towards `hint`
    // as far as `hintWeight` says. A goal out of reach straightens the limb towards it.
    static void Solve(Transform* upper, Transform* lower, Transform* end, Vector3 goal, float weight, Vector3 hint,
                      float hintWeight);
    // Turns `head` so that its forward looks at `target`, by `weight` of the way.
    static void LookAt(Transform* head, Vector3 target, float weight);
};

}  // namespace tb
