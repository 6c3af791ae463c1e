#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// An egg that, once picked up, follows the bird in its tail.
class EggFollower : public Component {
public:
    Ref<Animator> animator;

    void PickedUp();

    static void Reflect(TypeBuilder<EggFollower>& t) { t.Field("animator", &EggFollower::animator); }
};

}  // namespace tb::game
