#pragma once
#include "platform/core/EnumNames.h"

namespace tb::game {

// What stands on an arena cell; a value's name is also the resource name of its template.
enum class EnemyType { None = 0, CuteEnemy = 1 };

}  // namespace tb::game

TB_ENUM_NAMES(tb::game::EnemyType, "None", "CuteEnemy");
