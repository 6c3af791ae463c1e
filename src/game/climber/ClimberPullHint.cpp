#include "game/climber/ClimberPullHint.h"

#include "game/climber/Player.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void ClimberPullHint::Reflect(TypeBuilder<ClimberPullHint>& t) {
    t.Field("pressBelow", &ClimberPullHint::pressBelow).Field("pull", &ClimberPullHint::pull);
}

// The climber's count moves on only with a climb to the nest: until then the player is new to it.
void ClimberPullHint::OnStartLevel() {
    if (KelPlayerData::level() > 1 || !Player::instance.present()) return;
    const Vector3 press = Player::instance->transform()->position() + Vector3{0.0f, -pressBelow, 0.0f};
    Show(press, press + Vector3{0.0f, -pull, 0.0f});
}

TB_REGISTER_COMPONENT(ClimberPullHint);

}  // namespace tb::game
