/*
 * Takes a hit ring out of play by deactivating its whole object, which is kept rather than
 * destroyed.
 */
#include "game/level_objects/TargetRing.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void TargetRing::Reflect(TypeBuilder<TargetRing>& t) { t.Method("TargetRingHit", &TargetRing::TargetRingHit); }

void TargetRing::TargetRingHit() { gameObject()->SetActive(false); }

TB_REGISTER_COMPONENT(TargetRing);

}  // namespace tb::game
