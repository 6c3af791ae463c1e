#pragma once
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// A saved camera placement for designers; the running game does not read it.
class CameraSettings : public ScriptableObject {
public:
    Vector3 cameraOffset;
    Vector3 cameraRotation;

    static void Reflect(TypeBuilder<CameraSettings>& t) {
        t.Field("cameraOffset", &CameraSettings::cameraOffset).Field("cameraRotation", &CameraSettings::cameraRotation);
    }
};

}  // namespace tb::game
