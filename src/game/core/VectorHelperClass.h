#pragma once
#include "platform/core/Vector3.h"

namespace tb {
class Transform;
}

namespace tb::game {

// Directions between scene objects. Objects 0.00001 or less apart give the zero vector.
class VectorHelperClass {
public:
    // Unit vector from `from` towards `target`.
    static Vector3 GetDirectionTo(const Transform* from, const Transform* target);
    // Unit vector from the point `to` towards `from`: the opposite sense of the form
    // above, which the insects' heading and the pickups rely on.
    static Vector3 GetDirectionTo(const Transform* from, Vector3 to);
};

}  // namespace tb::game
