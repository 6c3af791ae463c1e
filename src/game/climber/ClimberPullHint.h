#pragma once
#include "game/ui/HandDemonstration.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Shows a new player of the earlier climber how a fling is made: at the start of each
// round, until the first climb to the nest, the tutorial hand presses below the bird and
// pulls down. The first drag of the player's own ends it, and so does the end of play.
class ClimberPullHint : public HandDemonstration {
public:
    ClimberPullHint() : HandDemonstration(EndsWith::Drag) {}

    // Where the hand presses, below the bird, and how far it pulls from there (world units
    // in the board's plane).
    float pressBelow = 2.0f;
    float pull = 3.0f;

    static void Reflect(TypeBuilder<ClimberPullHint>& t);

private:
    void OnStartLevel() override;
};

}  // namespace tb::game
