/*
 * Normalises the difference of two world positions; the transforms are read without a null test,
 * so callers must pass live ones.
 */
#include "game/core/VectorHelperClass.h"

#include "platform/core/Transform.h"

namespace tb::game {

Vector3 VectorHelperClass::GetDirectionTo(const Transform* from, const Transform* target) {
    return (target->position() - from->position()).normalized();
}

Vector3 VectorHelperClass::GetDirectionTo(const Transform* from, Vector3 to) {
    return (from->position() - to).normalized();
}

}  // namespace tb::game
