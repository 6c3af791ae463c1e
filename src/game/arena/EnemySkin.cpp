#include "game/arena/EnemySkin.h"

#include "game/arena/EnemyScript.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace tb::game {

void EnemySkin::Reflect(TypeBuilder<EnemySkin>& t) {
    t.Field("splat", &EnemySkin::splat).Field("splatCount", &EnemySkin::splatCount);
}

void EnemySkin::Start() {
    enemy_ = GetComponent<EnemyScript>();
    EnemyScript* enemy = enemy_.get();
    if (!enemy || !enemy->skinParty || (enemy->health > 1.0f && enemy->split > 0)) return;
    Object::Destroy(enemy->skinParty->gameObject());
    enemy->skinParty = nullptr;
}

// A split deactivates the enemy at once, so only a death by a blow is seen here.
void EnemySkin::Update() {
    if (splatted_ || !enemy_ || enemy_->state != EnemyScript::EnemyState::dead) return;
    splatted_ = true;
    if (splat) splat->Emit(splatCount);
}

TB_REGISTER_COMPONENT(EnemySkin);

}  // namespace tb::game
