#include "game/level_objects/Insect.h"

#include "game/climber/AnimationParameters.h"
#include "game/climber/NewPlayer.h"
#include "game/core/KelMath.h"
#include "game/effects/EffectManager.h"
#include "game/level_objects/BirdSpeed.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace tb::game {

void Insect::Reflect(TypeBuilder<Insect>& t) {
    t.Field("animator", &Insect::animator)
        .Field("start", &Insect::start)
        .Field("end", &Insect::end)
        .Field("moveSpeed", &Insect::moveSpeed)
        .Field("waitInterval", &Insect::waitInterval);
}

void Insect::Start() {
    // Where the markers stand now: they may be the insect's own children.
    if (start) startPos_ = start->position();
    if (end) endPos_ = end->position();
    targetPos_ = endPos_;
    dead_ = false;
    placement_ = transform()->rotation();
}

void Insect::Update() {
    if (dead_) return;
    if (Vector3::Distance(transform()->position(), targetPos_) > kArriveDistance) {
        Crawl(Time::deltaTime());
    } else {
        Rest(Time::deltaTime());
    }
}

void Insect::Crawl(float dt) {
    // Turns in the plane it was placed in (its face), head (local up) towards the
    // target. The angle is measured in that placement's own frame, not against the
    // insect's current axes, which would feed each frame's turn into the next.
    const Vector3 local = Quaternion::Inverse(placement_) * (targetPos_ - transform()->position());
    const float heading = KelMath::GetAngle(-local.x, local.y, true);
    if (!Mathf::SameBits(heading, lastHeading_)) {
        lastHeading_ = heading;
        headingTurn_ = Quaternion::Euler(0.0f, 0.0f, heading);
    }
    transform()->setRotation(placement_ * headingTurn_);
    transform()->setPosition(Vector3::MoveTowards(transform()->position(), targetPos_, moveSpeed * dt));
}

void Insect::Rest(float dt) {
    if (wainCounter_ < waitInterval) {
        wainCounter_ += dt;
        return;
    }
    wainCounter_ = 0.0f;
    const bool atStart = (targetPos_ - startPos_).sqrMagnitude() < 1e-10f;
    targetPos_ = atStart ? endPos_ : startPos_;
}

void Insect::OnTriggerEnter(Collider* other) {
    NewPlayer* bird = other->GetComponent<NewPlayer>();
    // Dead already: eaten once, by the first bird that touched it.
    if (!bird || dead_) return;
    dead_ = true;
    StartCoroutine(Kill_CO(bird), "Kill_CO");
    if (animator) animator->SetTrigger(AnimationParameters::dead());
}

Routine Insect::Kill_CO(Ref<NewPlayer> bird) {
    if (EffectManager::instance)
        EffectManager::instance->PlayPartyAtPos(EffectManager::PartyEffect::AppleSplash, transform()->position(), 15,
                                               Quaternion::identity());
    const Vector3 v = bird->rigidbody()->velocity;
    bird->rigidbody()->velocity = Vector3::zero();
    if (transform()->childCount() > 0) Object::Destroy(transform()->GetChild(0)->gameObject());
    co_await WaitForSeconds{kEatPause};
    // The bird may have died in the pause (a crusher, a deadly box).
    if (bird && bird->rigidbody()) bird->rigidbody()->velocity = BirdSpeed::SpedUp(v, 1.0f);
    Object::Destroy(gameObject());
}

TB_REGISTER_COMPONENT(Insect);

}  // namespace tb::game
