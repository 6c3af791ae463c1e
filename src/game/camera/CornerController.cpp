/*
 * Turns the camera a quarter when the left or right wall trigger fires. isRotating outlasts the
 * turn and blocks repeats from the same trigger.
 */
#include "game/camera/CornerController.h"

namespace tb::game {

void CornerController::CornerTriggered(WallTrigger* wallTrigger) {
    // After a turn at left, the first hit on right only rearms the controller; the next hit turns
    // the camera.
    if (previousTriggered && previousTriggered.get() != wallTrigger) {
        isRotating = false;
        previousTriggered.reset();
        return;
    }
    if (isRotating) return;
    if (wallTrigger == left.get()) {
        StartCoroutine(RotateCorner(CornerRotation::Left));
    } else if (wallTrigger == right.get()) {
        StartCoroutine(RotateCorner(CornerRotation::Right));
    }
    previousTriggered = wallTrigger;
}

Routine CornerController::RotateCorner(CornerRotation rotation) {
    isRotating = true;
    if (PokeCam::instance) PokeCam::instance->DoRotateCamera(rotation == CornerRotation::Right ? -90 : 90);
    co_await WaitForSeconds{0.5f};
    while (isRotating) co_await NextFrame{};
}

TB_REGISTER_COMPONENT(CornerController);

}  // namespace tb::game
