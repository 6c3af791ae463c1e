#include "game/climber/ClimbBoard.h"

#include "game/camera/CameraScript.h"
#include "game/climber/Player.h"
#include "game/core/GameFlow.h"
#include "game/level_objects/LevelHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace tb::game {

void ClimbBoard::Reflect(TypeBuilder<ClimbBoard>& t) {
    t.Field("goal", &ClimbBoard::goal)
        .Field("goalRadius", &ClimbBoard::goalRadius)
        .Field("message", &ClimbBoard::message)
        .Field("celebrant", &ClimbBoard::celebrant)
        .Field("winText", &ClimbBoard::winText)
        .Field("fallText", &ClimbBoard::fallText);
}

void ClimbBoard::OnEnable() {
    GameFlow::ResetLevelEvent.Subscribe(this, &ClimbBoard::OnResetLevel);
    GameFlow::StartLevelEvent.Subscribe(this, &ClimbBoard::OnStartLevel);
}

void ClimbBoard::OnDisable() {
    GameFlow::ResetLevelEvent.Unsubscribe(this, &ClimbBoard::OnResetLevel);
    GameFlow::StartLevelEvent.Unsubscribe(this, &ClimbBoard::OnStartLevel);
}

void ClimbBoard::OnResetLevel() {
    reloading_ = true;
    playWhenLoaded = false;
    SceneManager::LoadScene(SceneManager::activeSceneIndex());
}

// A start that follows the reset in the same frame is meant for the board that the
// reload brings: after a fall that is the retry. The board has no next one, so after the
// win the player lands on the menu, to climb again or choose another way to play.
void ClimbBoard::OnStartLevel() {
    if (reloading_ && !won_) playWhenLoaded = true;
}

void ClimbBoard::Start() {
    startPending_ = playWhenLoaded;
    playWhenLoaded = false;
    if (message) message->gameObject()->SetActive(false);
    // Every object of the board has woken by now, the bird among them.
    if (CameraScript* rig = CameraScript::instance.get()) rig->Init();
}

void ClimbBoard::Say(const std::string& text) {
    Debug::Log("ClimbBoard: " + text);
    if (!message) return;
    message->text = text;
    message->gameObject()->SetActive(true);
}

void ClimbBoard::Update() {
    // In the first frame, once every screen has shown itself as a new scene's do.
    if (startPending_) {
        startPending_ = false;
        if (GameFlow* flow = GameFlow::current()) flow->MainMenuStartButtonTapped();
    }
    if (won_ || fell_ || reloading_) return;
    Player* bird = Player::instance.peek();
    if (!bird) return;
    const Vector3 p = bird->transform()->position();
    if (goal && bird->_state() == Player::State::Climbing &&
        Vector3::Distance({p.x, p.y, 0.0f}, {goal->position().x, goal->position().y, 0.0f}) <= goalRadius) {
        won_ = true;
        Say(winText);
        if (celebrant) celebrant->SetTrigger("dance");
        if (GameFlow::present()) GameFlow::current()->LevelCompleted();
        return;
    }
    LevelHandler* level = LevelHandler::LoadedLevel;
    if (level && level->downDeadZone && p.y < level->downDeadZone->transform()->position().y) {
        fell_ = true;
        bird->PlayerDead();
        Say(fallText);
        if (GameFlow::present()) GameFlow::current()->GameOver();
    }
}

TB_REGISTER_COMPONENT(ClimbBoard);

}  // namespace tb::game
