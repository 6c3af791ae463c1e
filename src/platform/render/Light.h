#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/render/RenderFrame.h"

namespace tb {

template <class T>
class TypeBuilder;

enum class LightType { Spot, Directional, Point };

// A lamp shining along its object's forward. The first enabled directional light is
// the sun (the only one that casts shadows); up to four spot and point lights light
// the scene besides. `shadows` Soft is drawn as Hard.
//   OnEnable / OnDisable: the light joins and leaves the lights that shine.
class Light : public Component {
public:
    LightType lightType = LightType::Directional;  // not "type": templates name the component with that
    Color color = Color::FromBytes(254, 251, 226);
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    float innerSpotAngle = 21.8f;

    static const std::vector<Light*>& all();

    void Describe(DirectionalLightFrame& out) const;
    void Describe(SpotLightFrame& out) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Light>& b);
};

}  // namespace tb

TB_ENUM_NAMES(tb::LightType, "Spot", "Directional", "Point");
TB_ENUM_NAMES(tb::LightShadows, "None", "Hard", "Soft");
