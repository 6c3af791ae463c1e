#include "game/ui/MenuHandOnPlayer.h"

#include "game/arena/KelPlayer.h"
#include "game/climber/Player.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"

namespace tb::game {
namespace {

Transform* ThePlayer() {
    if (Player* bird = Player::instance.peek()) return bird->transform();
    if (KelPlayer* fighter = KelPlayer::instance.peek()) return fighter->transform();
    return nullptr;
}

}  // namespace

void MenuHandOnPlayer::Reflect(TypeBuilder<MenuHandOnPlayer>& t) { t.Field("pressAt", &MenuHandOnPlayer::pressAt); }

// Late in the frame, once the player has moved; the interface's world space is the
// screen's pixels, so the screen point is the hand's place.
void MenuHandOnPlayer::LateUpdate() {
    Transform* player = ThePlayer();
    Camera* cam = Camera::main();
    if (!player || !cam) return;
    const Vector3 s = cam->WorldToScreenPoint(player->position() + pressAt);
    if (s.z <= 0.0f) return;
    transform()->setPosition({s.x, s.y, 0.0f});
}

TB_REGISTER_COMPONENT(MenuHandOnPlayer);

}  // namespace tb::game
