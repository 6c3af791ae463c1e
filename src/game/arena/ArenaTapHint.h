#pragma once
#include "game/ui/HandDemonstration.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector3.h"

namespace tb::game {

// Shows a new player of the arena that a tap throws the punch: in the first arena level,
// until it is won, the tutorial hand taps beside the fighter from the start of play
// until the player's own first tap, or until play ends.
class ArenaTapHint : public HandDemonstration {
public:
    ArenaTapHint() : HandDemonstration(EndsWith::Press) {}

    // Where the hand taps, from the fighter (world units): beside it, clear of the
    // enemies that come at it.
    Vector3 offset{1.5f, 0.0f, 0.5f};

    static void Reflect(TypeBuilder<ArenaTapHint>& t);

private:
    void OnStartLevel() override;
};

}  // namespace tb::game
