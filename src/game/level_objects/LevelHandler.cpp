#include "game/level_objects/LevelHandler.h"

#include "game/climber/Player.h"
#include "game/level_objects/GoalScript.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void LevelHandler::Reflect(TypeBuilder<LevelHandler>& t) {
    t.Field("startPos", &LevelHandler::startPos)
        .Field("leftDeadZone", &LevelHandler::leftDeadZone)
        .Field("rightDeadZone", &LevelHandler::rightDeadZone)
        .Field("downDeadZone", &LevelHandler::downDeadZone)
        .Field("downDeadzoneOffset", &LevelHandler::downDeadzoneOffset)
        .Field("useDownDeadZone", &LevelHandler::useDownDeadZone);
}

void LevelHandler::Awake() {
    // A rebuild creates the new level while the old one is still there (its removal
    // waits for the end of the frame); the level being removed gives way, so the
    // handle always names the level in play.
    if (!LoadedLevel || LoadedLevel->gameObject()->pendingDestroy()) LoadedLevel = this;
}

void LevelHandler::OnDisable() {
    if (LoadedLevel == this) LoadedLevel = nullptr;
}

GoalScript* LevelHandler::Goal() const { return GetComponentInChildren<GoalScript>(); }

Ref<GameObject> LevelHandler::Marker(const char* name) { return GameObject::Create(name, transform()); }

void LevelHandler::Start() {
    if (!startPos) startPos = Marker("start pos");
    if (!leftDeadZone) leftDeadZone = Marker("left deadzone");
    if (!rightDeadZone) rightDeadZone = Marker("right deadzone");
    if (!downDeadZone) downDeadZone = Marker("down deadzone");
    if (Player* climber = Player::instance.peek()) PlaceDownDeadZoneBelow(climber->transform()->position());
}

void LevelHandler::PlaceDownDeadZoneBelow(Vector3 climber) {
    if (downDeadZone) downDeadZone->transform()->setPosition({climber.x, climber.y - downDeadzoneOffset, climber.z});
}

void LevelHandler::UpdateDownDeadZone() {
    Player* climber = Player::instance.peek();
    if (!climber || !downDeadZone) return;
    const Vector3 p = climber->transform()->position();
    if (p.y - downDeadZone->transform()->position().y > Mathf::Abs(downDeadzoneOffset)) PlaceDownDeadZoneBelow(p);
}

TB_REGISTER_COMPONENT(LevelHandler);

}  // namespace tb::game
