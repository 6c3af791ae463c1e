#include "game/level_objects/GoalScript.h"

#include "game/camera/PokeCam.h"
#include "game/climber/AnimationParameters.h"
#include "game/climber/NewPlayer.h"
#include "game/core/GameFlow.h"
#include "game/core/QuaternionHelper.h"
#include "game/effects/AudioManager.h"
#include "game/effects/SoundEffect.h"
#include "platform/anim/Tween.h"
#include "platform/physics/Collider.h"

namespace tb::game {

void GoalScript::Reflect(TypeBuilder<GoalScript>& t) {
    t.Field("camTarget", &GoalScript::camTarget)
        .Field("treeTop", &GoalScript::treeTop)
        .Field("birdTransform", &GoalScript::birdTransform)
        .Field("_animator", &GoalScript::_animator)
        .Field("applause", &GoalScript::applause)
        .Field("levelCompleted", &GoalScript::levelCompleted);
}

void GoalScript::Start() {
    if (birdTransform) birdTransform->gameObject()->SetActive(false);
}

void GoalScript::OnTriggerEnter(Collider* other) {
    if (triggered_) return;
    NewPlayer* bird = other->GetComponent<NewPlayer>();
    if (!bird) return;
    StartCoroutine(Goal_CO(bird), "Goal_CO");
    triggered_ = true;
}

Routine GoalScript::Goal_CO(Ref<NewPlayer> bird) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(applause);
    if (birdTransform) birdTransform->gameObject()->SetActive(true);
    // The goal has the bird now: a tap on the way up must not cling it to the tower,
    // where it would hang below the tree top and the level would never end.
    bird->TogglePlayerActive(false);
    const float s = Mathf::Clamp(bird->rigidbody()->velocity.magnitude(), kMinLaunchSpeed, kMaxLaunchSpeed);
    bird->rigidbody()->velocity = Vector3::up() * s;
    // One unit per second more each frame, on top of the engine's gravity.
    const float top = treeTop ? treeTop->position().y : transform()->position().y;
    while (bird && bird->transform()->position().y < top) {
        bird->rigidbody()->velocity += Vector3::up();
        co_await NextFrame{};
    }
    // A bird that died on its way up has ended the level already.
    if (!bird) co_return;
    bird->rigidbody()->velocity = Vector3::zero();
    Object::Destroy(bird->gameObject());
    if (PokeCam* cam = PokeCam::instance) {
        cam->target = camTarget;
        cam->CloseUp();  // the dance is the reward: seen up close before the card comes
    }
    if (_animator) _animator->SetTrigger(AnimationParameters::dance());
    if (birdTransform) {
        FaceCamera();
        co_await Tween::LocalMove(birdTransform.get(), Vector3::zero(), kHopTime).SetEase(Ease::InOutBounce);
    }
    if (AudioManager::Instance) AudioManager::Instance->PlaySoundEffect(levelCompleted);
    if (GameFlow::current()) GameFlow::current()->LevelCompleted();
}

// Upright, turned about the vertical axis only.
void GoalScript::FaceCamera() {
    if (!PokeCam::instance) return;
    const Vector3 toCamera = (PokeCam::instance->transform()->position() - birdTransform->position()).normalized();
    birdTransform->setRotation(QuaternionHelper::YawOnly(Quaternion::LookRotation(toCamera)));
}

TB_REGISTER_COMPONENT(GoalScript);

}  // namespace tb::game
