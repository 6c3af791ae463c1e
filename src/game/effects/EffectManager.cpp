/*
 * Shows a burst by moving the particle system of its kind to the requested point and emitting from
 * it there. Start fills the table that SystemFor reads, so a burst asked for earlier finds no
 * system and is dropped. Awake and OnDestroy keep the shared handle on the first manager.
 */
#include "game/effects/EffectManager.h"

#include "game/camera/PokeCam.h"
#include "game/core/QuaternionHelper.h"
#include "platform/render/ParticleSystem.h"

namespace tb::game {

void EffectManager::Awake() {
    if (instance.present() && !(instance == this)) {
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
}

void EffectManager::Start() {
    size_t next = 0;
    // A child without a ParticleSystem takes no slot: plain, system, system fills slots 0 and 1.
    for (int i = 0; i < transform()->childCount() && next < _particleSystems.size(); ++i)
        if (auto* system = transform()->GetChild(i)->gameObject()->GetComponent<ParticleSystem>())
            _particleSystems[next++] = system;
}

void EffectManager::OnDestroy() {
    // A duplicate removed by Awake is not the instance, so its end leaves the first manager's
    // handle alone.
    if (instance == this) instance = nullptr;
}

ParticleSystem* EffectManager::SystemFor(PartyEffect partyEffect) const {
    // A negative value becomes a huge size_t, so the one comparison below rejects both ends.
    const auto i = static_cast<size_t>(partyEffect);
    return i < _particleSystems.size() ? _particleSystems[i].get() : nullptr;
}

void EffectManager::PlayPartyAtPos(PartyEffect partyEffect, Vector3 pos, int emitCount, Quaternion) {
    ParticleSystem* system = SystemFor(partyEffect);
    if (!system) return;
    Transform* t = system->transform();
    t->setPosition(pos);
    if (PokeCam::instance.present()) {  // the tower's camera; other scenes keep the effect's own turn
        const Vector3 towardsCamera = -PokeCam::instance->transform()->forward();
        t->setRotation(QuaternionHelper::YawOnly(Quaternion::LookRotation(towardsCamera, Vector3::up())));
    }
    system->Emit(emitCount);
}

TB_REGISTER_COMPONENT(EffectManager);

}  // namespace tb::game
