/*
 * Stateless helpers for deadly pieces: one narrows a touched collider to a bird still alive, the
 * others play death effects, which are skipped when the effect or audio manager is absent.
 */
#include "game/level_objects/Hazard.h"

#include "game/climber/NewPlayer.h"
#include "game/effects/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "platform/physics/Collider.h"

namespace tb::game {

NewPlayer* Hazard::LivingBird(Collider* other) {
    // A null collider gives null as well, so callers need only one test.
    NewPlayer* bird = other ? other->GetComponent<NewPlayer>() : nullptr;
    return bird && !bird->gameObject()->pendingDestroy() ? bird : nullptr;
}

void Hazard::Poof(Vector3 position, int particles) {
    if (EffectManager::instance)
        EffectManager::instance->PlayPartyAtPos(EffectManager::PartyEffect::BirdPoof, position, particles,
                                               Quaternion::identity());
}

void Hazard::PlaySpikeDeath(const NewPlayer& bird) {
    if (!AudioManager::Instance) return;
    AudioManager::Instance->PlaySoundEffect(bird.spikeDeath2);
    AudioManager::Instance->PlaySoundEffect(bird.spikeDeath);
}

}  // namespace tb::game
