/*
 * Keeps a list of the enabled lights and copies a light's settings into the plain structs of a
 * render frame. Lights enter the list in OnEnable and leave it in OnDisable. The output struct's
 * type picks the Describe overload, not lightType, so the caller has to match the two.
 */
#include "platform/render/Light.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"
#include "platform/render/EnabledList.h"

namespace tb {
namespace {

// The list is a function-local static, so it is built on first use and does not depend on the
// initialisation order of other files' statics.
EnabledList<Light>& Lights() {
    static EnabledList<Light> list;
    return list;
}

}  // namespace

TB_REGISTER_COMPONENT(Light);

void Light::Reflect(TypeBuilder<Light>& b) {
    b.Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("innerSpotAngle", &Light::innerSpotAngle);
}

const std::vector<Light*>& Light::all() { return Lights().items(); }

void Light::OnEnable() { Lights().Add(this); }
void Light::OnDisable() { Lights().Remove(this); }

void Light::Describe(DirectionalLightFrame& out) const {
    out.enabled = true;
    out.direction = transform()->forward();
    out.color = color;
    out.intensity = intensity;
    out.shadows = shadows;
    out.shadowStrength = shadowStrength;
}

void Light::Describe(SpotLightFrame& out) const {
    out.position = transform()->position();
    out.direction = transform()->forward();
    out.color = color;
    out.intensity = intensity;
    out.range = range;
    // A point light is a spot that reaches all the way round.
    out.spotAngle = lightType == LightType::Point ? 360.0f : spotAngle;
    out.innerSpotAngle = lightType == LightType::Point ? 359.0f : innerSpotAngle;
}

}  // namespace tb
