/*
 * Publishes one bend to the shaders through global values. Start turns the property names into ids
 * and LateUpdate sends the values under them, so Start has to run first. The fields and positions
 * are read afresh at each send, so a change made during play needs no further call.
 */
#include "game/look/CurveController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Shader.h"

namespace tb::game {

void CurveController::Reflect(TypeBuilder<CurveController>& t) {
    t.Field("x", &CurveController::x)
        .Field("y", &CurveController::y)
        .Field("z", &CurveController::z)
        .Field("falloff", &CurveController::falloff)
        .Field("center", &CurveController::center)
        .Field("power", &CurveController::power);
}

void CurveController::Start() {
    bendAmountId = Shader::PropertyToID("_BendAmount");
    bendOriginId = Shader::PropertyToID("_BendOrigin");
    bendFalloffId = Shader::PropertyToID("_BendFalloff");
    centerId = Shader::PropertyToID("_Center");
    powerId = Shader::PropertyToID("_Power");
}

// Running after the Update steps means that a controller or centre moved there is sent at this
// frame's position, not the last one's.
void CurveController::LateUpdate() {
    bendAmount = {x, y, z};
    Shader::SetGlobalVector(bendAmountId, Vector4(bendAmount, 0.0f));
    Shader::SetGlobalVector(bendOriginId, Vector4(transform()->position(), 0.0f));
    // A scene without a centre is a broken scene; the bend still follows the origin.
    if (center) Shader::SetGlobalVector(centerId, Vector4(center->position(), 0.0f));
    Shader::SetGlobalFloat(bendFalloffId, falloff);
    Shader::SetGlobalFloat(powerId, power);
}

TB_REGISTER_COMPONENT(CurveController);

}  // namespace tb::game
