#include "game/level_objects/MovingPlatform.h"

#include "platform/core/Time.h"

namespace tb::game {

void MovingPlatform::Reflect(TypeBuilder<MovingPlatform>& t) {
    t.Field("fromTarget", &MovingPlatform::fromTarget)
        .Field("toTarget", &MovingPlatform::toTarget)
        .Field("moveSpeed", &MovingPlatform::moveSpeed);
}

void MovingPlatform::Start() {
    if (!fromTarget || !toTarget) return;
    fromPos_ = fromTarget->position();
    toPos_ = toTarget->position();
    transform()->setPosition(fromPos_);
    targetPos_ = toPos_;
    moveTo_ = true;
    StartCoroutine(Move_CO(), "Move_CO");
}

Routine MovingPlatform::Move_CO() {
    for (;;) {
        bool moved = false;
        while (Vector3::Distance(transform()->position(), targetPos_) > kTurnDistance) {
            transform()->setPosition(Vector3::MoveTowards(transform()->position(), targetPos_, moveSpeed * Time::deltaTime()));
            moved = true;
            co_await NextFrame{};
        }
        targetPos_ = moveTo_ ? fromPos_ : toPos_;
        moveTo_ = !moveTo_;
        // Markers a unit apart or closer leave the platform near both ends at once: it
        // would turn without end within one frame. It turns at most once a frame instead.
        if (!moved) co_await NextFrame{};
    }
}

TB_REGISTER_COMPONENT(MovingPlatform);

}  // namespace tb::game
