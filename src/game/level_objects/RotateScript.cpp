#include "game/level_objects/RotateScript.h"

#include "platform/core/Time.h"

namespace tb::game {

void RotateScript::Update() { transform()->Rotate(axis * (speed * Time::deltaTime()), Space::Self); }

TB_REGISTER_COMPONENT(RotateScript);

}  // namespace tb::game
