/*
 * Bursts an apple when the bird first touches it and boosts the bird in one of two ways. The
 * trigger handler latches `triggered_` and searches for a next apple. If there is one, a coroutine
 * stops the bird, holds it briefly and launches it along a direction fixed at the touch; if not,
 * the bird's velocity is raised at once. Either way ends by destroying this apple's object.
 */
#include "game/level_objects/PowerApple.h"

#include <charconv>
#include <string>

#include "game/climber/NewPlayer.h"
#include "game/core/KelRandom.h"
#include "game/effects/AudioManager.h"
#include "game/effects/SoundEffect.h"
#include "game/effects/EffectManager.h"
#include "game/level_objects/BirdSpeed.h"
#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace tb::game {
namespace {

// The shortest text that reads back as the same float ("25", "8.5").
std::string FloatText(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

}  // namespace

void PowerApple::Reflect(TypeBuilder<PowerApple>& t) {
    t.Field("powerUp", &PowerApple::powerUp)
        .Field("detectionRange", &PowerApple::detectionRange)
        .Field("pickUpSound", &PowerApple::pickUpSound);
}

bool PowerApple::TryFindClosePowerApple(NewPlayer*, PowerApple*& result) const {
    result = nullptr;
    const Vector3 here = transform()->position();
    float best = 0.0f;
    for (Collider* c : Physics::OverlapSphere(here, detectionRange, powerUp)) {
        PowerApple* apple = c->GetComponent<PowerApple>();
        // This apple's own collider can lie in the sphere too; left in, it would win every search
        // at distance 0.
        if (!apple || apple == this || apple->transform()->position().y < here.y) continue;
        const float d = Vector3::Distance(here, c->transform()->position());
        // `!result` accepts the first candidate at whatever distance, so the 0 that `best` starts
        // with is never compared.
        if (!result || d < best) {
            result = apple;
            best = d;
        }
    }
    return result != nullptr;
}

void PowerApple::OnTriggerEnter(Collider* other) {
    if (triggered_) return;
    NewPlayer* bird = other->GetComponent<NewPlayer>();
    if (!bird) return;
    // Latched before the search because the object lives on through the hold, when the bird could
    // enter the trigger again.
    triggered_ = true;
    if (EffectManager::instance)
        EffectManager::instance->PlayPartyAtPos(EffectManager::PartyEffect::AppleSplash, transform()->position(),
                                               KelRandom::Range(10, 20), Quaternion::identity());
    PowerApple* next = nullptr;
    if (TryFindClosePowerApple(bird, next)) {
        const Vector3 dir = (next->transform()->position() - bird->rigidbody()->position()).normalized();
        StartCoroutine(PowerShot_CO(bird, dir), "PowerShot_CO");
        // The coroutine still needs this object and destroys it itself after the launch.
        return;
    }
    bird->rigidbody()->velocity = BirdSpeed::SpedUp(bird->rigidbody()->velocity, kLoneBoost);
    Object::Destroy(gameObject());
}

Routine PowerApple::PowerShot_CO(Ref<NewPlayer> bird, Vector3 dir) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(pickUpSound, transform());
    Rigidbody* body = bird->rigidbody();
    // The speed has to be read before the velocity is zeroed, since the launch is computed from
    // it.
    const float s = body->velocity.magnitude();
    Debug::Log("velocity " + FloatText(s));
    body->velocity = Vector3::zero();
    body->useGravity = false;
    co_await WaitForSeconds{kHoldTime};
    // The bird may have died while it hung in the air.
    if (bird && bird->rigidbody()) {
        body = bird->rigidbody();
        body->useGravity = true;
        // An entry speed of 12 leaves at 22; from 20 upwards the cap holds the shot at 30.
        body->velocity = dir * Mathf::Clamp(s + kChainBoost, 0.0f, kChainMaxSpeed);
    }
    Object::Destroy(gameObject());
}

TB_REGISTER_COMPONENT(PowerApple);

}  // namespace tb::game
