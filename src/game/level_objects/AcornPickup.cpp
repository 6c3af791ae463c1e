/*
 * Gives the bird a coin and a burst of speed when it touches an acorn, then removes the acorn.
 * OnTriggerEnter admits one pickup per acorn and books the coin, and Pickup_CO does the sound,
 * splash, speed change and removal. Each acorn is also listed in the shared `all_` from
 * construction to destruction.
 */
#include "game/level_objects/AcornPickup.h"

#include "game/camera/PokeCam.h"
#include "game/climber/NewPlayer.h"
#include "game/core/KelPlayerData.h"
#include "game/core/KelRandom.h"
#include "game/effects/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "game/effects/SoundEffect.h"
#include "game/level_objects/BirdSpeed.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace tb::game {
namespace {

// A little in front of the acorn as the camera sees it.
Vector3 SplashPoint(Vector3 acorn) {
    PokeCam* cam = PokeCam::instance;
    if (!cam || !cam->Camera) return acorn;
    // Half a unit back against the view direction: looking along +z, an acorn at z = 10 splashes
    // at 9.5.
    return acorn - cam->Camera->transform()->forward() * 0.5f;
}

}  // namespace

AcornPickup::AcornPickup() { all_.push_back(this); }
AcornPickup::~AcornPickup() { std::erase(all_, this); }

void AcornPickup::Reflect(TypeBuilder<AcornPickup>& t) { t.Field("pickupSFX", &AcornPickup::pickupSFX); }

void AcornPickup::OnTriggerEnter(Collider* other) {
    if (triggered_) return;
    NewPlayer* bird = other->GetComponent<NewPlayer>();
    if (!bird) return;
    // Set only once a bird is found, so other colliders do not use the acorn up; later contacts
    // add no second coin.
    triggered_ = true;
    KelPlayerData::setCollectedCoins(KelPlayerData::collectedCoins() + 1);
    StartCoroutine(Pickup_CO(bird), "Pickup_CO");
}

Routine AcornPickup::Pickup_CO(NewPlayer* bird) {
    const Vector3 here = transform()->position();
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(pickupSFX, transform());
    Rigidbody* body = bird->rigidbody();
    // Saved before the velocity is zeroed below, as SpedUp works from the speed the bird arrived
    // with.
    const Vector3 v = body->velocity;
    if (EffectManager::instance)
        EffectManager::instance->PlayPartyAtPos(EffectManager::PartyEffect::AppleSplash, SplashPoint(here),
                                               KelRandom::Range(10, 15), Quaternion::identity());
    body->velocity = Vector3::zero();
    if (transform()->childCount() > 0) Object::Destroy(transform()->GetChild(0)->gameObject());
    body->velocity = BirdSpeed::SpedUp(v, 1.0f);
    Object::Destroy(gameObject());
    // The body's only co_await, which makes this function a coroutine; the effects all come before
    // it.
    co_await EndOfFrame{};
}

TB_REGISTER_COMPONENT(AcornPickup);

}  // namespace tb::game
