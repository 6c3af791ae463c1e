#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class EnemyScript;

// What makes the fighter's blows land: a tap during play throws an attack, and the
// attack's striking frame (the clip's "DidAttack" event) hits the enemy in front. The tap
// is the joystick's press, as in the climbing games: a touch that lands on a button of
// the interface reaches the button instead, and throws nothing.
class FighterStrike : public Component {
public:
    float power = 1.0f;    // strength of a blow
    float reach = 1.1f;    // distance to an enemy's centre the blow reaches
    float radius = 0.35f;  // added to the reach for the enemy's own size
    float knock = 0.4f;    // how far a landed blow knocks the arena's camera

    void OnEnable() override;
    void OnDisable() override;
    // The striking frame.
    void DidAttack();

    static void Reflect(TypeBuilder<FighterStrike>& t);

private:
    void OnPress();
    void Land(EnemyScript* target);
};

}  // namespace tb::game
