/*
 * Sets the spring's local x scale each frame to its distance from the moving wall plus `offset`.
 */
#include "game/level_objects/HydraulicWallComponent.h"

#include "game/level_objects/HydroWallDetector.h"

namespace tb::game {

void HydraulicWallComponent::Reflect(TypeBuilder<HydraulicWallComponent>& t) {
    t.Field("staticWall", &HydraulicWallComponent::staticWall)
        .Field("wallDetector", &HydraulicWallComponent::wallDetector)
        .Field("spring", &HydraulicWallComponent::spring)
        .Field("offset", &HydraulicWallComponent::offset);
}

void HydraulicWallComponent::Update() {
    if (!spring || !wallDetector) return;
    Transform* s = spring->transform();
    // Local positions are compared, so both need the same parent frame. With plates at 5 and no
    // offset, the length is 1 at rest, 4.5 closed.
    const float length = Vector3::Distance(s->localPosition(), wallDetector->transform()->localPosition()) + offset;
    s->setLocalScale({length, 1.0f, 1.0f});
}

TB_REGISTER_COMPONENT(HydraulicWallComponent);

}  // namespace tb::game
