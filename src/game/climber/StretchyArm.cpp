/*
 * Registers the component whose Update pins a bone to its mount.
 */
#include "game/climber/StretchyArm.h"

namespace tb::game {
TB_REGISTER_COMPONENT(StretchyArm);
}
