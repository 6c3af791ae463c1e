/*
 * Breaks a wall into pieces when a bird hits it. Start keeps the pieces inactive; the first
 * collision with a bird hides the wall, Burst throws the pieces outwards and shrinks them, and the
 * bird flies on at its speed before the impact.
 */
#include "game/level_objects/DestructibleWall.h"

#include "game/climber/NewPlayer.h"
#include "game/core/KelRandom.h"
#include "game/core/VectorHelperClass.h"
#include "game/effects/AudioManager.h"
#include "game/effects/SoundEffect.h"
#include "game/level_objects/BirdSpeed.h"
#include "platform/anim/Tween.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace tb::game {

void DestructibleWall::Reflect(TypeBuilder<DestructibleWall>& t) {
    t.Field("_rigidbodies", &DestructibleWall::_rigidbodies)
        .Field("model", &DestructibleWall::model)
        .Field("breakableSfx", &DestructibleWall::breakableSfx);
}

// Slow hits still scatter the pieces and fast ones stay bounded: 5 gives 10, 30 stays 30 and 200
// gives 80.
float DestructibleWall::BurstStrength(float speed) { return Mathf::Clamp(speed, 10.0f, 80.0f); }

void DestructibleWall::Start() {
    _collider = GetComponent<Collider>();
    for (const Ref<Rigidbody>& piece : _rigidbodies)
        if (piece) piece->gameObject()->SetActive(false);
}

void DestructibleWall::OnCollisionEnter(const Collision& collision) {
    if (isBroken) return;
    NewPlayer* bird = collision.gameObject->GetComponent<NewPlayer>();
    if (!bird) return;
    // Contacts arrive after the physics step, whose solver has already stopped the bird
    // at the wall; the velocity it came in with is the one the burst and the flight on
    // through the gap follow. The wall stands still, so that is minus the relative one.
    const Vector3 incoming = -collision.relativeVelocity;
    isBroken = true;
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(breakableSfx);
    Rigidbody* body = bird->rigidbody();
    const Vector3 centre = body->position();
    // The wall stops blocking before the bird gets its velocity back.
    if (_collider) _collider->setEnabled(false);
    if (model) model->setEnabled(false);
    Burst(centre, BurstStrength(incoming.magnitude()), centre);
    // Adding 0 keeps the incoming velocity, except that a nearly zero one becomes exactly zero.
    body->velocity = BirdSpeed::SpedUp(incoming, 0.0f);
    // Five seconds outlast the pieces' shrinking, which takes 2 at most.
    Object::Destroy(gameObject(), 5.0f);
}

void DestructibleWall::Burst(Vector3 centre, float strength, Vector3 birdPosition) {
    // Drawn once, so the pieces of one wall shrink together.
    const float shrinkTime = KelRandom::Range(1.5f, 2.0f);
    for (const Ref<Rigidbody>& ref : _rigidbodies) {
        Rigidbody* piece = ref.get();
        if (!piece) continue;
        // A piece must be active and no longer kinematic before the forces below can move it.
        piece->isKinematic = false;
        piece->gameObject()->SetActive(true);
        const Vector3 away = (piece->transform()->position() - birdPosition).normalized();
        piece->AddRelativeTorque(away * (strength / 6.0f), ForceMode::Impulse);
        piece->AddExplosionForce(3.0f * strength, centre, 10.0f, 5.0f);
        // The tween ends much later, so it holds a reference that it can test, in case the piece
        // has gone by then.
        Ref<GameObject> pieceObject = piece->gameObject();
        Tween::Scale(piece->transform(), 0.01f, shrinkTime).SetEase(Ease::OutCubic).OnComplete([pieceObject] {
            if (pieceObject) Object::Destroy(pieceObject.get());
        });
    }
}

TB_REGISTER_COMPONENT(DestructibleWall);

}  // namespace tb::game
