#include "game/climber/ClimbBoard.h"

#include "game/camera/CameraScript.h"
#include "game/climber/Player.h"
#include "game/level_objects/LevelHandler.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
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

void ClimbBoard::Start() {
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
    if (won_ || fell_) return;
    Player* bird = Player::instance.peek();
    if (!bird) return;
    const Vector3 p = bird->transform()->position();
    if (goal && bird->_state() == Player::State::Climbing &&
        Vector3::Distance({p.x, p.y, 0.0f}, {goal->position().x, goal->position().y, 0.0f}) <= goalRadius) {
        won_ = true;
        Say(winText);
        if (celebrant) celebrant->SetTrigger("dance");
        return;
    }
    LevelHandler* level = LevelHandler::LoadedLevel;
    if (level && level->downDeadZone && p.y < level->downDeadZone->transform()->position().y) {
        fell_ = true;
        bird->PlayerDead();
        Say(fallText);
    }
}

TB_REGISTER_COMPONENT(ClimbBoard);

}  // namespace tb::game
