#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class EnemyScript;

// How an arena enemy comes to fight: once the level has started it walks at the
// fighter, and within reach it turns to face it, shows its attack marker and winds up
// for a moment (the "WindUp" trigger), then strikes (its attack clip's striking frame
// calls the enemy's DidAttack).
class EnemyAdvance : public Component {
public:
    float speed = 1.2f;    // walking speed, units per second
    float reach = 1.0f;    // distance to the fighter at which it stops and strikes
    float windUp = 0.6f;   // how long the marker shows before the strike

    void FixedUpdate() override;

    static void Reflect(TypeBuilder<EnemyAdvance>& t);

private:
    Routine Strike_CR(EnemyScript* enemy);
};

}  // namespace tb::game
