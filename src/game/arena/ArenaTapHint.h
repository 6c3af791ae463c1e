#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector3.h"

namespace tb::game {

// Shows a new player of the arena that a tap throws the punch: in the first arena level,
// until it is won, the tutorial hand taps beside the fighter from the start of play
// until the player's own first tap (a press of the joystick: a tap on a button is not
// one), or until play ends.
class ArenaTapHint : public Component {
public:
    // Where the hand taps, from the fighter (world units): beside it, clear of the
    // enemies that come at it.
    Vector3 offset{1.5f, 0.0f, 0.5f};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<ArenaTapHint>& t);

private:
    void OnStartLevel();
    void OnPress();
    void Stop();

    bool showing_ = false;
};

}  // namespace tb::game
