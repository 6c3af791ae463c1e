/*
 * Shrinks the door's z scale to 0, then deactivates it; the captured Ref lets the callback skip a
 * destroyed door.
 */
#include "game/level_objects/SlideDoor.h"

#include "platform/anim/Tween.h"

namespace tb::game {

void SlideDoor::OpenDoor() {
    Ref<GameObject> door = gameObject();
    Tween::ScaleZ(transform(), 0.0f, kOpenTime).SetEase(Ease::OutQuint).OnComplete([door] {
        if (door) door->SetActive(false);
    });
}

TB_REGISTER_COMPONENT(SlideDoor);

}  // namespace tb::game
