#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

class HydroWallDetector;

// One side of a crusher: the fixed back plate, the moving wall with its kill volume and
// the spring between them, which it keeps stretched from its own place to the moving
// wall every frame (the spring's model lies along its local x axis).
class HydraulicWallComponent : public Component {
public:
    Ref<Transform> staticWall;
    Ref<HydroWallDetector> wallDetector;
    Ref<GameObject> spring;
    float offset = 0.0f;

    void Update() override;

    static void Reflect(TypeBuilder<HydraulicWallComponent>& t);
};

}  // namespace tb::game
