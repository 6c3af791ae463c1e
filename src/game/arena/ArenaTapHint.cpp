#include "game/arena/ArenaTapHint.h"

#include "game/arena/KelPlayer.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void ArenaTapHint::Reflect(TypeBuilder<ArenaTapHint>& t) { t.Field("offset", &ArenaTapHint::offset); }

// The arena's count moves on only with a won fight: in its first level the player is new.
void ArenaTapHint::OnStartLevel() {
    if (KelPlayerData::level() > 1 || !KelPlayer::instance.present()) return;
    const Vector3 at = KelPlayer::instance->transform()->position() + offset;
    // A tap's demonstration: the drag of the hand's routine, from the point to itself.
    Show(at, at);
}

TB_REGISTER_COMPONENT(ArenaTapHint);

}  // namespace tb::game
