/*
 * Eggs handed to AddEgg join a list that LateUpdate steers through LineUp while aiming and Chase
 * otherwise. `followers` and `tailPositions_` must stay the same length and order, since LineUp
 * uses one index for both.
 */
#include "game/climber/PlayerTailController.h"

#include "game/climber/NewPlayer.h"
#include "platform/core/Time.h"

namespace tb::game {

void PlayerTailController::Reflect(TypeBuilder<PlayerTailController>& t) {
    t.Field("tailPos", &PlayerTailController::tailPos)
        .Field("amountOfFollowers", &PlayerTailController::amountOfFollowers)
        .Field("Player", &PlayerTailController::Player)
        .Field("minDist", &PlayerTailController::minDist)
        .Field("moveSpeed", &PlayerTailController::moveSpeed)
        .Field("offset", &PlayerTailController::offset);
}

void PlayerTailController::AddEgg(EggFollower* eggFollower) {
    if (!eggFollower) return;
    eggFollower->PickedUp();
    eggFollower->transform()->SetParent(nullptr, true);
    // A placeholder only: LineUp computes the slot before reading it.
    tailPositions_.push_back(Vector3::zero());
    followers.emplace_back(eggFollower);
}

void PlayerTailController::LateUpdate() {
    if (followers.empty() || !tailPos) return;
    if (isAiming_) {
        LineUp(Time::deltaTime());
    } else {
        Chase(Time::deltaTime());
    }
}

void PlayerTailController::LineUp(float dt) {
    const Vector3 up = tailPos->up();
    const Vector3 t = tailPos->position();
    for (size_t i = 0; i < followers.size(); ++i) {
        // Slots hang along the tail's own down axis, each measured from the one before: with
        // offset 0.8 they lie 6.0, 6.8 and 7.6 below the tail.
        tailPositions_[i] = i == 0 ? t - up * 6.0f : tailPositions_[i - 1] - up * offset;
        EggFollower* egg = followers[i].get();
        if (!egg) continue;  // an egg destroyed with its level keeps its slot
        Vector3 p = egg->transform()->position();
        Vector3 toSlot = tailPositions_[i] - p;
        if (toSlot.magnitude() > 0.2f) egg->transform()->setPosition(p + toSlot.normalized() * (moveSpeed * 2.5f * dt));
    }
}

void PlayerTailController::Chase(float dt) {
    Vector3 leader = Player ? Player->transform()->position() : transform()->position();
    // The clamp stops a long frame from carrying an egg past its leader. At moveSpeed 10 and dt
    // 0.02, k is 0.2, so an egg 2 units behind moves 0.4.
    const float k = Mathf::Clamp(dt * moveSpeed, 0.0f, 1.0f);
    for (const Ref<EggFollower>& ref : followers) {
        EggFollower* egg = ref.get();
        if (!egg) continue;
        Vector3 p = egg->transform()->position();
        if (Vector3::Distance(p, leader) > minDist) {
            p = p + (leader - p) * k;
            egg->transform()->setPosition(p);
        }
        // The next egg follows this one's new position; a destroyed egg is skipped, so the chain
        // closes over its gap.
        leader = p;
    }
}

void PlayerTailController::OnDestroy() {
    for (const Ref<EggFollower>& egg : followers)
        if (egg) Object::Destroy(egg->gameObject());
}

TB_REGISTER_COMPONENT(PlayerTailController);

}  // namespace tb::game
