#include "game/input/KelJoystick.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

void KelJoystick::Reflect(TypeBuilder<KelJoystick>& t) { t.Field("hideJoystickGraphics", &KelJoystick::hideJoystickGraphics); }

void KelJoystick::Awake() { instance = this; }

void KelJoystick::OnDestroy() {
    if (instance == this) instance = nullptr;
}

TB_REGISTER_COMPONENT(KelJoystick);

}  // namespace tb::game
