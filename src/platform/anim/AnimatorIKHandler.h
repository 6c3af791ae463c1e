#pragma once

namespace tb {

// A component on an Animator's object that aims limbs and the head: derive from this
// as well as from Component. When the controller has its IK pass on, the Animator
// calls OnAnimatorIK every frame after posing the clips and before solving, so the
// handler can set goals and weights (Animator::SetIKPosition, SetLookAtWeight, ...).
class AnimatorIKHandler {
public:
    virtual ~AnimatorIKHandler() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

}  // namespace tb
