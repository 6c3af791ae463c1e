/*
 * Writes the bend straight to the materials found beneath one object. Start gathers them once into
 * `materials_`, and LateUpdate sets the current values on each of them every frame. A renderer
 * added below, or a material swapped in, after Start is not reached.
 */
#include "game/look/LocalCurveController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderValues.h"

namespace tb::game {

void LocalCurveController::Reflect(TypeBuilder<LocalCurveController>& t) {
    t.Field("x", &LocalCurveController::x)
        .Field("y", &LocalCurveController::y)
        .Field("z", &LocalCurveController::z)
        .Field("falloff", &LocalCurveController::falloff)
        .Field("power", &LocalCurveController::power)
        .Field("center", &LocalCurveController::center);
}

void LocalCurveController::Start() {
    std::vector<Renderer*> renderers;
    gameObject()->GetComponentsInChildren<Renderer>(renderers, true);
    // A material reached through two renderers is listed twice and simply set twice to the same
    // values.
    for (Renderer* r : renderers)
        for (Material* m : r->materials()) materials_.push_back(m);
}

void LocalCurveController::LateUpdate() {
    const ShaderIds& ids = ShaderIds::get();
    // Both points are read once before the loop, so the whole group bends about the same origin
    // and centre.
    const Vector3 origin = transform()->position();
    const Vector3 middle = center ? center->position() : origin;
    for (Material* m : materials_) {
        m->SetVector(ids.bendAmount, Vector4({x, y, z}, 0.0f));
        m->SetVector(ids.bendOrigin, Vector4(origin, 0.0f));
        m->SetVector(ids.center, Vector4(middle, 0.0f));
        m->SetFloat(ids.bendFalloff, falloff);
        m->SetFloat(ids.power, power);
    }
}

TB_REGISTER_COMPONENT(LocalCurveController);

}  // namespace tb::game
