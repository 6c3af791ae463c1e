#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Material;
}

namespace tb::game {

// The world bend of CurveController, but for one group of objects only: once a frame,
// after every other per-frame step, it sets the same values on the own materials of the
// renderers below it, where they win over the global ones. Lets one scene show several
// bends side by side (Scenes/BendShowcase); the game itself bends with CurveController.
class LocalCurveController : public Component {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float falloff = 0.0f;
    float power = 1.0f;
    // The point that stays where it is; the controller's own position when not set.
    Ref<Transform> center;

    void Start() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<LocalCurveController>& t);

private:
    std::vector<Material*> materials_;
};

}  // namespace tb::game
