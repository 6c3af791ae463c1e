#pragma once
#include "platform/core/Vector3.h"

namespace tb::game {

// How pickups and prey change the bird's flight: the direction kept, the speed changed.
class BirdSpeed {
public:
    // v's direction at v's speed plus `by`; the zero vector when v is 0.00001 long or
    // less (a bird at rest stays at rest).
    static Vector3 SpedUp(Vector3 v, float by) {
        const float speed = v.magnitude();
        return speed > 0.00001f ? v * ((speed + by) / speed) : Vector3::zero();
    }
};

}  // namespace tb::game
