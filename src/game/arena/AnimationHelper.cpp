/*
 * Finds the enemy or fighter on the parent once at Start, then serves two callers: the attack
 * clip's event, which is passed on to the enemy, and the inverse-kinematics pass, which reads its
 * targets afresh each time. Missing targets are skipped.
 */
#include "game/arena/AnimationHelper.h"

#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void AnimationHelper::Reflect(TypeBuilder<AnimationHelper>& t) {
    t.Field("rightHand", &AnimationHelper::rightHand)
        .Field("rightHint", &AnimationHelper::rightHint)
        .Field("lookAt", &AnimationHelper::lookAt)
        .Method("DidAttack", &AnimationHelper::DidAttack);
}

void AnimationHelper::Start() {
    // A model without a parent, or under a fighter, gets no enemy, and its DidAttack then does
    // nothing.
    if (Transform* parent = transform()->parent()) {
        enemy = parent->gameObject()->GetComponent<EnemyScript>();
        player = parent->gameObject()->GetComponent<KelPlayer>();
    }
    animator = GetComponent<Animator>();
}

void AnimationHelper::DidAttack() {
    if (enemy) enemy->DidAttack();
}

void AnimationHelper::OnAnimatorIK(int /*layerIndex*/) {
    if (!animator) return;
    // One float weights hand, elbow and gaze alike, so they blend in and out together. The elbow
    // hint counts only when there is a hand target.
    const float w = animator->GetFloat("Point");
    if (rightHand) {
        animator->SetIKPosition(IKGoal::RightHand, rightHand->position());
        animator->SetIKRotation(IKGoal::RightHand, rightHand->rotation());
        animator->SetIKPositionWeight(IKGoal::RightHand, w);
        animator->SetIKRotationWeight(IKGoal::RightHand, w);
        if (rightHint) {
            animator->SetIKHintPosition(IKHint::RightElbow, rightHint->position());
            animator->SetIKHintPositionWeight(IKHint::RightElbow, w);
        }
    }
    if (lookAt) {
        animator->SetLookAtPosition(lookAt->position());
        animator->SetLookAtWeight(w);
    }
}

TB_REGISTER_COMPONENT(AnimationHelper);

}  // namespace tb::game
