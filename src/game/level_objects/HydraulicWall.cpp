/*
 * Runs a crusher as one looping coroutine. Awake clamps the distance and places both sides, Start
 * schedules StartRoutine by name, and Strokes_CO then slides the two moving walls between their
 * resting and closed places. Each stroke starts from the walls' current local positions, so the
 * layout must be applied before the first one. The `closing` flag carries the direction from
 * stroke to stroke, and the loop ends itself once a moving wall is gone.
 */
#include "game/level_objects/HydraulicWall.h"

#include "game/core/KelLerp.h"
#include "game/effects/AudioManager.h"
#include "game/effects/SoundEffect.h"
#include "game/level_objects/HydraulicWallComponent.h"
#include "game/level_objects/HydroWallDetector.h"
#include "platform/core/Time.h"

namespace tb::game {

void HydraulicWall::Reflect(TypeBuilder<HydraulicWall>& t) {
    t.Field("delayStartTime", &HydraulicWall::delayStartTime)
        .Field("leftWallComponent", &HydraulicWall::leftWallComponent)
        .Field("rightWallComponent", &HydraulicWall::rightWallComponent)
        .Field("distance", &HydraulicWall::distance)
        .Field("squishSpeed", &HydraulicWall::squishSpeed)
        .Field("returnSpeed", &HydraulicWall::returnSpeed)
        .Field("closedSfx", &HydraulicWall::closedSfx)
        .Method("StartRoutine", &HydraulicWall::StartRoutine);
}

Transform* HydraulicWall::leftMovableWall() const {
    return leftWallComponent && leftWallComponent->wallDetector ? leftWallComponent->wallDetector->transform() : nullptr;
}

Transform* HydraulicWall::rightMoveableWall() const {
    return rightWallComponent && rightWallComponent->wallDetector ? rightWallComponent->wallDetector->transform()
                                                                  : nullptr;
}

// The sign is -1 for the left side and 1 for the right. With distance 5 the right plate and spring
// go to x = 5 and the moving wall to x = 4; parts that are not set are skipped.
void HydraulicWall::PlaceSide(HydraulicWallComponent* side, float sign) {
    if (!side) return;
    const Vector3 plate{sign * distance, 0.0f, 0.0f};
    if (side->staticWall) side->staticWall->setLocalPosition(plate);
    if (side->spring) side->spring->transform()->setLocalPosition(plate);
    if (side->wallDetector) side->wallDetector->transform()->setLocalPosition({sign * (distance - 1.0f), 0.0f, 0.0f});
}

void HydraulicWall::ApplyLayout() {
    // At the lower limit of 2 a moving wall rests at 1, still outside its closed place at 0.5, so
    // a closing stroke always moves inwards.
    distance = Mathf::Clamp(distance, kMinDistance, kMaxDistance);
    PlaceSide(leftWallComponent.get(), -1.0f);
    PlaceSide(rightWallComponent.get(), 1.0f);
}

void HydraulicWall::Awake() { ApplyLayout(); }

// The string must match the name registered in Reflect.
void HydraulicWall::Start() { Invoke("StartRoutine", delayStartTime); }

void HydraulicWall::StartRoutine() { StartCoroutine(Strokes_CO(), "Strokes_CO"); }

// Closing and opening strokes in turn, without a pause: a stroke makes its first step
// in the frame in which the one before it ends.
Routine HydraulicWall::Strokes_CO() {
    for (;;) {
        Ref<Transform> left = leftMovableWall();
        Ref<Transform> right = rightMoveableWall();
        if (!left || !right) co_return;
        // Starting from the actual position avoids a jump after an overshoot, and the fixed goals
        // keep overshoots from adding up.
        const Vector3 leftStart = left->localPosition();
        const Vector3 rightStart = right->localPosition();
        const bool closingStroke = closing;
        const float duration = closingStroke ? squishSpeed : returnSpeed;
        // With distance 5 the right wall closes from 4 to 0.5 and opens back to 4. The opening
        // goals must match the resting places set in PlaceSide.
        const Vector3 leftGoal{closingStroke ? -0.5f : 1.0f - distance, 0.0f, 0.0f};
        const Vector3 rightGoal{closingStroke ? 0.5f : distance - 1.0f, 0.0f, 0.0f};
        const EaseCurve<>& ease = closingStroke ? KelLerp::EaseInQuint : KelLerp::EaseOutQuint;
        float counter = 0.0f;
        while (counter < duration) {
            counter += Time::deltaTime();
            // Not clamped: the last step may overshoot by up to one frame's share.
            left->setLocalPosition(ease(leftStart, leftGoal, counter, duration));
            right->setLocalPosition(ease(rightStart, rightGoal, counter, duration));
            co_await NextFrame{};
            // A wall may be destroyed while the coroutine waits, so both are tested again before
            // the next use.
            if (!left || !right) co_return;
        }
        if (duration <= 0.0f) {
            // A stroke of no length ends at once; one frame at its goal keeps two of them
            // from alternating for ever within a single frame.
            left->setLocalPosition(leftGoal);
            right->setLocalPosition(rightGoal);
            co_await NextFrame{};
            if (!left || !right) co_return;
        }
        if (closingStroke && AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(closedSfx);
        closing = !closing;
    }
}

TB_REGISTER_COMPONENT(HydraulicWall);

}  // namespace tb::game
