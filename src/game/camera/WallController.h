#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// One face of the tower. The bird finds the face it belongs to by the WallController on
// the object its rays hit, and aims rays at that object's position.
class WallController : public Component {
public:
    // Authoring data for level designers; not read while the game runs.
    Ref<GameObject> bottomTransform;
    Ref<GameObject> topTransform;
    Vector3 cornerSize;
    float pieceHeight = 5.0f;
    float levelWidth = 0.0f;

    // The point the flight is pulled towards: the tower's axis is the world's vertical axis.
    Vector3 centerPoint() const { return Vector3::zero(); }

    static void Reflect(TypeBuilder<WallController>& t);
};

}  // namespace tb::game
