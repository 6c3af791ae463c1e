#pragma once
#include "platform/anim/AnimatorIKHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Animator;
}

namespace tb::game {

class EnemyScript;
class KelPlayer;

// Sits on the animated model of an arena fighter or enemy: relays the model's animation
// events to the character on the parent object and aims the right arm and the head
// during the inverse-kinematics pass, weighted by the animation float "Point".
class AnimationHelper : public Component, public AnimatorIKHandler {
public:
    Ref<EnemyScript> enemy;
    Ref<KelPlayer> player;
    Ref<Transform> rightHand;
    Ref<Transform> rightHint;
    Ref<Transform> lookAt;
    Ref<Animator> animator;

    void Start() override;
    void DidAttack();
    void OnAnimatorIK(int layerIndex) override;

    static void Reflect(TypeBuilder<AnimationHelper>& t);
};

}  // namespace tb::game
