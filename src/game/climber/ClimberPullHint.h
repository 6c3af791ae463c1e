#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Vector2.h"

namespace tb::game {

// Shows a new player of the earlier climber how a fling is made: at the start of each
// round, until the first climb to the nest, the tutorial hand presses below the bird and
// pulls down. The first drag of the player's own ends it, and so does the end of play.
class ClimberPullHint : public Component {
public:
    // Where the hand presses, below the bird, and how far it pulls from there (world units
    // in the board's plane).
    float pressBelow = 2.0f;
    float pull = 3.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<ClimberPullHint>& t);

private:
    void OnStartLevel();
    void OnDrag(Vector2 axis);
    void Stop();

    bool showing_ = false;
};

}  // namespace tb::game
