#pragma once
#include "platform/core/GameObject.h"

namespace tb::game {

// On each moving wall of a crusher: its trigger volume kills the bird on touch, whether
// the walls are closing or opening.
class HydroWallDetector : public Component {
public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace tb::game
