/*
 * Registers CameraSettings as an asset type; it holds no logic.
 */
#include "game/camera/CameraSettings.h"

namespace tb::game {
TB_REGISTER_ASSET(CameraSettings);
}
