/*
 * Registers the MetalWall component type and adds no behaviour here.
 */
#include "game/level_objects/MetalWall.h"

#include "platform/core/ComponentRegistry.h"

namespace tb::game {

TB_REGISTER_COMPONENT(MetalWall);

}  // namespace tb::game
