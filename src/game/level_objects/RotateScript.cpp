#include "game/level_objects/RotateScript.h"

#include "platform/core/Time.h"

namespace tb::game {

// Transform::Rotate in its own space, with the turn kept from the last frame when the
// step is the same.
void RotateScript::Update() {
    const Vector3 step = axis * (speed * Time::deltaTime());
    if (!Mathf::SameBits(step, lastStep_)) {
        lastStep_ = step;
        turn_ = Quaternion::Euler(step);
    }
    // A spin nothing follows (an acorn's model) waits for whoever reads it next.
    transform()->Spin(turn_);
}

TB_REGISTER_COMPONENT(RotateScript);

}  // namespace tb::game
