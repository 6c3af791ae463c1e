/*
 * Reflects the component's fields by name and registers its type, which is all it needs since it
 * runs no code of its own.
 */
#include "game/arena/LevelScript.h"

#include "game/arena/EnemyScript.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void LevelScript::Reflect(TypeBuilder<LevelScript>& t) {
    t.Field("playerPrefab", &LevelScript::playerPrefab)
        .Field("offsetSeed", &LevelScript::offsetSeed)
        .Field("enemies", &LevelScript::enemies)
        .Field("width", &LevelScript::width);
}

TB_REGISTER_COMPONENT(LevelScript);

}  // namespace tb::game
