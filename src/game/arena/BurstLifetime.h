#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Removes a burst's particles once they have flown: an enemy's skin particles leave it
// when they burst and belong to no level after that, so nothing else would.
class BurstLifetime : public Component {
public:
    float seconds = 2.0f;

    // The first time the burst is switched on.
    void Start() override;

    static void Reflect(TypeBuilder<BurstLifetime>& t);
};

}  // namespace tb::game
