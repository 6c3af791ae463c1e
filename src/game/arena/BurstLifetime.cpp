/*
 * Hands its own object to a delayed destroy at start, so `seconds` must be set before then.
 */
#include "game/arena/BurstLifetime.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void BurstLifetime::Reflect(TypeBuilder<BurstLifetime>& t) { t.Field("seconds", &BurstLifetime::seconds); }

void BurstLifetime::Start() { Object::Destroy(gameObject(), seconds); }

TB_REGISTER_COMPONENT(BurstLifetime);

}  // namespace tb::game
