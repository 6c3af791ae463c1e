#pragma once
#include "game/arena/EnemyType.h"
#include "game/arena/TileColor.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// One cell of an arena board: which enemy stands on it, if any.
struct Enemy {
    EnemyType type = EnemyType::None;
    TileColor color = TileColor::None;

    static void Reflect(StructBuilder<Enemy>& t) { t.Field("type", &Enemy::type).Field("color", &Enemy::color); }
};

}  // namespace tb::game
