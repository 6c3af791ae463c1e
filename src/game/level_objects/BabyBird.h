#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// On each baby-bird model: a random place in its idle cycle, so that baby birds side by
// side do not move in step.
class BabyBird : public Component {
public:
    Ref<Animator> animator;

    void Start() override;

    static void Reflect(TypeBuilder<BabyBird>& t) { t.Field("animator", &BabyBird::animator); }
};

}  // namespace tb::game
