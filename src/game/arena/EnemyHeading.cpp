/*
 * Eases a world yaw kept in yaw_ and writes it after the frame's updates, over whatever turn the
 * enemy's own object passes down.
 */
#include "game/arena/EnemyHeading.h"

#include <cmath>

#include "game/arena/EnemyScript.h"
#include "game/arena/KelPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"

namespace tb::game {

void EnemyHeading::Reflect(TypeBuilder<EnemyHeading>& t) { t.Field("turnRate", &EnemyHeading::turnRate); }

void EnemyHeading::Start() {
    enemy_ = GetComponentInParent<EnemyScript>();
    yaw_ = transform()->rotation().eulerAngles().y;
}

void EnemyHeading::LateUpdate() {
    KelPlayer* fighter = KelPlayer::instance.peek();
    if (!enemy_ || enemy_->state == EnemyScript::EnemyState::dead || !fighter) {
        transform()->setLocalRotation(Quaternion::identity());
        return;
    }
    const Vector3 to = fighter->transform()->position() - transform()->position();
    if (std::abs(to.x) + std::abs(to.z) < 0.0001f) return;
    const float target = Mathf::Atan2(to.x, to.z) * Mathf::Rad2Deg;
    // The exponential share keeps the turn independent of the frame rate: at turnRate 8 and 1/60 s
    // it closes about 12% of the remaining angle, going the short way round.
    yaw_ = Mathf::LerpAngle(yaw_, target, 1.0f - std::exp(-turnRate * Time::deltaTime()));
    transform()->setRotation(Quaternion::Euler(0.0f, yaw_, 0.0f));
}

TB_REGISTER_COMPONENT(EnemyHeading);

}  // namespace tb::game
