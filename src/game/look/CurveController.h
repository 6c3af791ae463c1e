#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// Bends the world: once a frame, after every other per-frame step, it sends its bend
// amount, its own position as the bend's origin, `center`'s position, the falloff and
// the power as global shader values, which every material of the bending shader reads.
// The scene sets the amounts; `center` must be set there.
class CurveController : public Component {
public:
    // Bend amount per axis.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // How far from the origin the world stays unbent.
    float falloff = 0.0f;
    // The amount last sent.
    Vector3 bendAmount{};
    // Its position is sent as "_Center": the point that stays where it is.
    Ref<Transform> center;
    float power = 1.0f;
    int bendAmountId = 0, bendOriginId = 0, bendFalloffId = 0, powerId = 0, centerId = 0;

    void Start() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<CurveController>& t);
};

}  // namespace tb::game
