#include "game/arena/EnemySkin.h"

#include "game/arena/EnemyScript.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace tb::game {

void EnemySkin::Start() {
    auto* enemy = GetComponent<EnemyScript>();
    if (!enemy || !enemy->skinParty || (enemy->health > 1.0f && enemy->split > 0)) return;
    Object::Destroy(enemy->skinParty->gameObject());
    enemy->skinParty = nullptr;
}

TB_REGISTER_COMPONENT(EnemySkin);

}  // namespace tb::game
