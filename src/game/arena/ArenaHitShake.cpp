/*
 * Compares each new lives total with the previous one and turns a drop during play into a downward
 * camera shake.
 */
#include "game/arena/ArenaHitShake.h"

#include "game/camera/CameraScript.h"
#include "game/core/GameFlow.h"
#include "game/core/KelPlayerData.h"
#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void ArenaHitShake::Reflect(TypeBuilder<ArenaHitShake>& t) { t.Field("strength", &ArenaHitShake::strength); }

void ArenaHitShake::OnEnable() {
    // Without this, the first loss would be compared with the initial -1 and missed.
    lastLives_ = KelPlayerData::lives();
    KelPlayerData::ChangeLives.Subscribe(this, &ArenaHitShake::ChangeLives);
}

void ArenaHitShake::OnDisable() { KelPlayerData::ChangeLives.Unsubscribe(this, &ArenaHitShake::ChangeLives); }

// A level's start fills the lives again; only a loss in play knocks.
void ArenaHitShake::ChangeLives() {
    const float lives = KelPlayerData::lives();
    const bool lost = lives < lastLives_;
    // Stored before the early return, so a refill from 1 to 3 still makes a later 2 count as a
    // loss.
    lastLives_ = lives;
    if (!lost || !GameFlow::present() || !GameFlow::current()->isPlaying()) return;
    if (CameraScript* rig = GetComponent<CameraScript>()) rig->Shake({0.0f, -strength, 0.0f});
}

TB_REGISTER_COMPONENT(ArenaHitShake);

}  // namespace tb::game
